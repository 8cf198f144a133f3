// Reading and writing RIFF/WAVE files: the sound generator writes 16-bit PCM clips with it, and tools and
// tests read a file's format back without decoding the samples.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace ih {

struct WavInfo {
  int formatTag = 0;  // 1 = integer PCM
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  uint32_t dataOffset = 0;  // byte offset of the first sample (44 for a plain file)
  uint32_t dataBytes = 0;
  uint32_t riffSize = 0;  // the size field of the RIFF header: file size minus 8

  uint32_t frameCount() const {
    const uint32_t frameBytes = static_cast<uint32_t>(channels) * static_cast<uint32_t>(bitsPerSample / 8);
    return frameBytes ? dataBytes / frameBytes : 0;
  }
  double seconds() const { return sampleRate > 0 ? double(frameCount()) / sampleRate : 0; }
};

// Writes mono samples in [-1, 1] (values beyond are clipped) as 16-bit PCM with the plain 44-byte header.
// Returns false, with the reason in `error`, when the file cannot be written.
bool WriteWav16(const std::filesystem::path& file, std::span<const float> samples, int sampleRate,
                std::string* error = nullptr);

// Reads the header of a RIFF/WAVE file; nullopt, with the reason in `error`, when the file is missing,
// truncated or not a WAVE file.
std::optional<WavInfo> ReadWavInfo(const std::filesystem::path& file, std::string* error = nullptr);

}  // namespace ih
