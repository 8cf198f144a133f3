/*
 * Builds the complete WAV image in memory, header first and samples after, then puts it on disk in
 * two steps: a temporary file and a rename. Each failing step fills the optional error text and
 * returns false.
 */
#include "platform/audio/sfxgen/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <vector>

namespace ih {
namespace {

constexpr uint32_t kHeaderBytes = 44;

// Low byte first, as WAV requires, whatever the byte order of the machine.
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xff));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xff));
}

// Copies exactly four characters, without a terminator.
void PutTag(std::vector<uint8_t>& out, const char* tag) {
  out.insert(out.end(), tag, tag + 4);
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
  // The RIFF size leaves out its own tag and size field, hence 36 plus the data: 88236 for one
  // second at 44100 Hz.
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
    // NaN would pass through clamp and has no defined integer value, so non-finite samples become
    // silence.
    const float clipped = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    // Scaling is symmetric: -1 gives -32767, and -32768 does not occur.
    Put16(bytes, static_cast<uint16_t>(static_cast<int16_t>(std::lround(clipped * 32767.0f))));
  }

  // Written beside the target and renamed, so an interrupted build never leaves a half-written clip.
  std::filesystem::path temp = file;
  // Appended to the full name, as in roar.wav.part, so both names share a folder and the rename
  // need not cross file systems.
  temp += ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) {
      SetError(error, "cannot open " + temp.string() + " for writing");
      return false;
    }
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushing brings out write errors, such as a full disk, before the rename can replace the
    // target.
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

}  // namespace ih
