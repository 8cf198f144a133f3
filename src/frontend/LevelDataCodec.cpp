/*
 * Converts level progress to and from one compact binary record: magic number, version, counted
 * stars, high score, counted unlocked flags, first-start flag and checksum. Numbers take four
 * bytes, lowest first, and flags one byte. Encode and ReadRecord must keep the same field order,
 * and a change of layout needs a new version. Decoding stops at the first problem and reports its
 * reason.
 */
#include "frontend/LevelDataCodec.h"

#include <zlib.h>

namespace game {

namespace LevelDataCodec {
namespace {

// "IHLD" read as a little-endian number.
constexpr uint32_t kMagic = 0x444C4849;

uint32_t Crc32(std::span<const uint8_t> bytes) {
  // Saves are a few hundred bytes, far inside zlib's uInt length.
  return static_cast<uint32_t>(crc32(0L, bytes.data(), static_cast<uInt>(bytes.size())));
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  // Lowest byte first whatever the machine's own order: 0x01020304 is written as 04 03 02 01.
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// Reads the fields in order; the first shortfall or bad value stops it and keeps the reason.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  bool U32(uint32_t& v, const char* what) {
    if (!Need(4, what)) return false;
    v = 0;
    // Widened before the shift, because a byte of 128 or more moved up 24 bits would not fit a
    // signed int.
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(bytes_[pos_ + i]) << (8 * i);
    pos_ += 4;
    return true;
  }
  bool I32(int32_t& v, const char* what) {
    uint32_t u;
    if (!U32(u, what)) return false;
    v = static_cast<int32_t>(u);
    return true;
  }
  bool Bool(bool& v, const char* what) {
    if (!Need(1, what)) return false;
    const uint8_t b = bytes_[pos_++];
    if (b > 1) return Fail(std::string(what) + " holds " + std::to_string(b) + ", not 0 or 1");
    v = b == 1;
    return true;
  }
  bool Count(uint32_t& n, const char* what) {
    if (!U32(n, what)) return false;
    // Checked before the caller resizes its vector, so a damaged count cannot demand a huge
    // allocation.
    if (n > kMaxLevels)
      return Fail(std::string(what) + " is " + std::to_string(n) + ", more than " +
                  std::to_string(kMaxLevels));
    return true;
  }
  bool Fail(std::string reason) {
    error_ = std::move(reason);
    return false;
  }

  size_t position() const { return pos_; }
  size_t remaining() const { return bytes_.size() - pos_; }
  const std::string& error() const { return error_; }

 private:
  bool Need(size_t n, const char* what) {
    // pos_ advances only after this check, so it never passes the end and remaining() cannot wrap
    // around.
    if (remaining() >= n) return true;
    return Fail("truncated at the " + std::string(what) + " (" + std::to_string(bytes_.size()) + " bytes)");
  }

  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
  std::string error_;
};

bool ReadRecord(Reader& in, std::span<const uint8_t> bytes, LevelData& data) {
  uint32_t magic, version;
  if (!in.U32(magic, "magic number")) return false;
  if (magic != kMagic) return in.Fail("not a level save file (wrong magic number)");
  if (!in.U32(version, "version")) return false;
  if (version != kVersion) return in.Fail("unknown version " + std::to_string(version));

  uint32_t stars;
  if (!in.Count(stars, "star count")) return false;
  data.Stars.resize(stars);
  for (int32_t& s : data.Stars)
    if (!in.I32(s, "stars")) return false;
  if (!in.I32(data.highScore, "high score")) return false;
  uint32_t levels;
  if (!in.Count(levels, "level count")) return false;
  data.Levels.resize(levels);
  for (uint32_t i = 0; i < levels; ++i) {
    // vector<bool> packs its flags and has no bool& to hand out, hence the local variable.
    bool unlocked;
    if (!in.Bool(unlocked, "unlocked flag")) return false;
    data.Levels[i] = unlocked;
  }
  if (!in.Bool(data.IsGameStartedFirstTime, "first-start flag")) return false;

  // Taken before the checksum is read, since the checksum covers everything ahead of itself but
  // not its own four bytes.
  const size_t covered = in.position();
  uint32_t stored;
  if (!in.U32(stored, "checksum")) return false;
  if (in.remaining() != 0) return in.Fail(std::to_string(in.remaining()) + " stray bytes after the record");
  if (stored != Crc32(bytes.first(covered))) return in.Fail("checksum mismatch");
  return true;
}

}  // namespace

std::vector<uint8_t> Encode(const LevelData& data) {
  std::vector<uint8_t> out;
  // The exact final size in field order: two stars and two levels give 12 + 8 + 4 + 4 + 2 + 1 + 4
  // = 35 bytes.
  out.reserve(4 + 4 + 4 + 4 * data.Stars.size() + 4 + 4 + data.Levels.size() + 1 + 4);
  PutU32(out, kMagic);
  PutU32(out, kVersion);
  PutU32(out, static_cast<uint32_t>(data.Stars.size()));
  for (int32_t s : data.Stars) PutU32(out, static_cast<uint32_t>(s));
  PutU32(out, static_cast<uint32_t>(data.highScore));
  PutU32(out, static_cast<uint32_t>(data.Levels.size()));
  for (bool unlocked : data.Levels) out.push_back(unlocked ? 1 : 0);
  out.push_back(data.IsGameStartedFirstTime ? 1 : 0);
  // The argument is computed before PutU32 appends anything, so the checksum covers just the
  // fields above.
  PutU32(out, Crc32(out));
  return out;
}

std::optional<LevelData> Decode(std::span<const uint8_t> bytes, std::string& error) {
  Reader in(bytes);
  // Filled field by field but returned only after the checksum matches, so a caller never receives
  // a partly read record. `error` is written only on failure.
  LevelData data;
  if (ReadRecord(in, bytes, data)) return data;
  error = in.error();
  return std::nullopt;
}

}  // namespace LevelDataCodec

}  // namespace game
