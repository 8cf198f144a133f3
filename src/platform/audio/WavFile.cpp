/*
 * Builds a mono 16-bit WAV image in memory and swaps it into place through a temporary file, and
 * walks a WAV file's chunks to report its format and where its samples lie. The Put helpers append
 * to a growing vector and the Get helpers decode raw bytes; both spell out little-endian order
 * with shifts, so the machine's own byte order does not matter. Failures come back through the
 * return value, with the reason in an optional string.
 */
#include "platform/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <vector>

namespace ih {
namespace {

constexpr uint32_t kHeaderBytes = 44;

void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xff));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xff));
}

// Copies exactly four characters, so a shorter name needs its padding: "fmt " with the space.
void PutTag(std::vector<uint8_t>& out, const char* tag) {
  out.insert(out.end(), tag, tag + 4);
}

uint32_t Get32(const uint8_t* p) {
  // The top byte is widened to unsigned first; as an int, 0x80 or more would be shifted into the
  // sign bit.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
uint16_t Get16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

}  // namespace

bool WriteWav16(const std::filesystem::path& file, std::span<const float> samples, int sampleRate,
                std::string* error) {
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<uint8_t> bytes;
  bytes.reserve(kHeaderBytes + dataBytes);
  PutTag(bytes, "RIFF");
  // The RIFF size leaves out its own tag and size field: 100 samples give 44 - 8 + 200 = 236.
  Put32(bytes, kHeaderBytes - 8 + dataBytes);
  PutTag(bytes, "WAVE");
  PutTag(bytes, "fmt ");
  Put32(bytes, 16);
  Put16(bytes, 1);  // integer PCM
  Put16(bytes, 1);  // mono
  Put32(bytes, static_cast<uint32_t>(sampleRate));
  Put32(bytes, static_cast<uint32_t>(sampleRate) * 2);  // bytes per second
  Put16(bytes, 2);                                      // bytes per frame
  Put16(bytes, 16);
  PutTag(bytes, "data");
  Put32(bytes, dataBytes);
  for (float s : samples) {
    // NaN needs its own test because clamp would let it through to lround.
    const float clipped = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    Put16(bytes, static_cast<uint16_t>(static_cast<int16_t>(std::lround(clipped * 32767.0f))));
  }

  // Written beside the target and renamed, so an interrupted build never leaves a half-written clip.
  std::filesystem::path temp = file;
  temp += ".part";
  {
    // The enclosing block closes the stream before the rename, which Windows can refuse for an
    // open file.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) {
      SetError(error, "cannot open " + temp.string() + " for writing");
      return false;
    }
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushing here brings out a late failure such as a full disk, which the destructor would
    // swallow.
    if (!out.flush()) {
      SetError(error, "cannot write " + temp.string());
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    SetError(error, "cannot rename " + temp.string() + ": " + ec.message());
    return false;
  }
  return true;
}

std::optional<WavInfo> ReadWavInfo(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    SetError(error, "cannot open " + file.string());
    return std::nullopt;
  }
  uint8_t riff[12];
  if (!in.read(reinterpret_cast<char*>(riff), sizeof riff) || std::memcmp(riff, "RIFF", 4) != 0 ||
      std::memcmp(riff + 8, "WAVE", 4) != 0) {
    SetError(error, file.string() + " is not a RIFF/WAVE file");
    return std::nullopt;
  }
  WavInfo info;
  info.riffSize = Get32(riff + 4);
  bool haveFormat = false;
  // Kept in step with the stream by hand; a plain file gives 12 + 8 + 16 + 8 = 44 at its samples.
  uint32_t offset = sizeof riff;
  uint8_t chunk[8];
  while (in.read(reinterpret_cast<char*>(chunk), sizeof chunk)) {
    const uint32_t size = Get32(chunk + 4);
    offset += sizeof chunk;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      uint8_t fmt[16];
      if (size < sizeof fmt || !in.read(reinterpret_cast<char*>(fmt), sizeof fmt)) break;
      info.formatTag = Get16(fmt);
      info.channels = Get16(fmt + 2);
      info.sampleRate = static_cast<int>(Get32(fmt + 4));
      info.bitsPerSample = Get16(fmt + 14);
      haveFormat = true;
      // Skips any format extension: a size of 18 leaves 2 bytes to pass over.
      in.seekg(size - sizeof fmt + (size & 1), std::ios::cur);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) break;
      in.seekg(0, std::ios::end);
      const auto fileBytes = static_cast<uint64_t>(in.tellg());
      // Summed in 64 bits so that a huge claimed size cannot wrap around and pass.
      if (fileBytes < uint64_t(offset) + size) {
        SetError(error,
                 file.string() + " is truncated: its data chunk claims " + std::to_string(size) + " bytes");
        return std::nullopt;
      }
      info.dataOffset = offset;
      info.dataBytes = size;
      return info;
    } else {
      in.seekg(size + (size & 1), std::ios::cur);  // chunks are padded to an even size
    }
    offset += size + (size & 1);
  }
  SetError(error,
           file.string() + (haveFormat ? " has no data chunk" : " has no format chunk before its data"));
  return std::nullopt;
}

}  // namespace ih
