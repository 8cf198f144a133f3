#include "frontend/LevelDataFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "frontend/LevelDataCodec.h"
#include "platform/core/Log.h"
#include "platform/core/SafeFile.h"

namespace game {

namespace {

// Larger than any record the codec accepts, so reading never takes in an unbounded file.
constexpr std::size_t kMaxFileSize = std::size_t{1} << 20;

// A record that is read well but leaves nothing to play (no level, or level 1 locked) would keep a player
// out until RESET PROGRESS: level 1 is always playable. A record that asks for a fresh start is rebuilt
// anyway.
bool MakePlayable(LevelData& data) {
  if (data.IsGameStartedFirstTime || (!data.Levels.empty() && data.Levels[0])) return false;
  if (data.Levels.empty()) data.Levels.push_back(true);
  data.Levels[0] = true;
  if (data.Stars.empty()) data.Stars.push_back(0);
  return true;
}

}  // namespace

LevelDataFile::LevelDataFile(std::filesystem::path folder)
    : folder_(std::move(folder)), path_(folder_ / kFileName) {}

bool LevelDataFile::Save(const LevelData& data) const {
  if (folder_.empty()) {
    ih::LogError("LevelData.dat not saved: there is no saved-data folder");
    return false;
  }
  if (data.Stars.size() > LevelDataCodec::kMaxLevels || data.Levels.size() > LevelDataCodec::kMaxLevels) {
    ih::LogError("LevelData.dat not saved: more than " + std::to_string(LevelDataCodec::kMaxLevels) +
                 " levels; the previous file is kept");
    return false;
  }
  const std::vector<uint8_t> bytes = LevelDataCodec::Encode(data);
  // Temporary files of saves that were cut short (and the fixed name older builds used), which nothing
  // else will ever remove.
  ih::RemoveEntriesStartingWith(folder_, std::string(kFileName) + kTempSuffix);
  // A new name each time, made exclusively and readable by its owner only, flushed, then renamed over
  // the old file, the rename flushed too: after a crash or power loss the file holds one whole record.
  ih::FileError error;
  if (!ih::WriteWholeFile(path_, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                          error, ih::NewFile::Durability::Flushed)) {
    ih::LogError("LevelData.dat not saved: " + path_.string() + " " + error.text +
                 "; the previous file is kept");
    return false;
  }
  return true;
}

LevelDataFile::ReadResult LevelDataFile::Read(std::optional<LevelData>& data, std::string& error) const {
  if (folder_.empty()) return ReadResult::Missing;
  // Neither a link (the progress would come from outside the data folder) nor a FIFO (the read would wait
  // for a writer for ever) is read: anything but a regular file counts as damage and is moved aside.
  std::string text;
  ih::FileError problem;
  if (!ih::ReadFile(path_, text, problem, kMaxFileSize)) {
    if (problem.kind == ih::FileError::Kind::Missing) return ReadResult::Missing;
    error = "it " + problem.text;
    return ReadResult::Damaged;
  }
  const std::span bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  data = LevelDataCodec::Decode(bytes, error);
  return data ? ReadResult::Good : ReadResult::Damaged;
}

std::optional<LevelData> LevelDataFile::Load() const {
  std::optional<LevelData> data;
  std::string error;
  if (Read(data, error) == ReadResult::Damaged)
    ih::LogWarning("LevelData.dat cannot be read: " + error + " (" + path_.string() + ")");
  if (data && MakePlayable(*data))
    ih::LogWarning("LevelData.dat holds no playable level (level 1 is locked); level 1 is playable again");
  return data;
}

bool LevelDataFile::KeepDamagedAside() const {
  std::optional<LevelData> data;
  std::string error;
  if (Read(data, error) != ReadResult::Damaged) return false;
  // Each damaged file under a name of its own, so a later one never replaces an earlier one.
  const std::string aside = ih::UnusedTimestampedName(
      path_.string() + kDamagedSuffix,
      [](const std::string& name) { return ih::KindOf(name) != ih::PathKind::Missing; });
  if (std::rename(path_.c_str(), aside.c_str()) != 0) {
    ih::LogWarning("LevelData.dat is damaged and could not be moved to " + aside + ": " +
                   std::strerror(errno));
    return false;
  }
  ih::LogWarning("LevelData.dat is damaged (" + error + "); kept as " + aside);
  return true;
}

}  // namespace game
