// The byte form of a LevelData record, all integers little-endian:
//   "IHLD"  u32 version (1)
//   u32 star count, that many i32 stars   i32 high score   u32 level count, that many u8 flags (0 or 1)
//   u8 first-start flag   u32 CRC-32 of every byte before it
// Decoding refuses anything that is not exactly such a record, saying why.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "frontend/LevelData.h"

namespace game {

namespace LevelDataCodec {

constexpr uint32_t kVersion = 1;
// More levels than any build has: a count beyond it can only come from damage.
constexpr uint32_t kMaxLevels = 10000;

std::vector<uint8_t> Encode(const LevelData& data);
// The record, or nothing with the reason in `error`.
std::optional<LevelData> Decode(std::span<const uint8_t> bytes, std::string& error);

}  // namespace LevelDataCodec

}  // namespace game
