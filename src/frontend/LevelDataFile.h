// The level progress file "LevelData.dat" in the saved-data folder.
//
// A save never leaves a half-written file: the record goes to a new temporary file
// ("LevelData.dat.tmp-" and a unique ending, readable by its owner only), is flushed to disk, and then
// renamed over the old file, so after a crash or power loss the file holds the old record or the new
// one. Anything at the file's name that is not a regular file (a FIFO, a folder, a link) reads as damaged.
// A record that leaves no level to play is mended as it is read: level 1 is always playable.
// Failures are logged in one line and reported by the return value; nothing throws.
#pragma once

#include <filesystem>
#include <optional>

#include "frontend/LevelData.h"

namespace game {

class LevelDataFile {
 public:
  static constexpr const char* kFileName = "LevelData.dat";
  static constexpr const char* kTempSuffix = ".tmp";
  static constexpr const char* kDamagedSuffix = ".damaged";

  explicit LevelDataFile(std::filesystem::path folder);

  // True once the record is safely on disk. On false the earlier file is left as it was.
  bool Save(const LevelData& data) const;
  // The stored record; nothing when there is no file (silently) or it cannot be read (logged). A record
  // with no level or with level 1 locked (and no fresh start asked for) comes back with level 1 unlocked
  // (logged).
  std::optional<LevelData> Load() const;
  // Moves a file that cannot be read to "LevelData.dat.damaged-<time>" (a name no earlier copy has), so
  // that fresh progress written next does not destroy it. A readable file or no file is left alone. True
  // when moved.
  bool KeepDamagedAside() const;

  const std::filesystem::path& path() const { return path_; }

 private:
  enum class ReadResult { Missing, Damaged, Good };
  ReadResult Read(std::optional<LevelData>& data, std::string& error) const;

  std::filesystem::path folder_;
  std::filesystem::path path_;
};

}  // namespace game
