// The sound generator's one WAV writer: 16-bit PCM mono clips with the plain 44-byte header. The game reads
// WAV files through SDL.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace ih {

// Writes mono samples in [-1, 1] (values beyond are clipped) as 16-bit PCM with the plain 44-byte header.
// Returns false, with the reason in `error`, when the file cannot be written.
bool WriteWav16(const std::filesystem::path& file, std::span<const float> samples, int sampleRate,
                std::string* error = nullptr);

}  // namespace ih
