// The sound generator's WAV writer, and the sounds it wrote, as SDL (the game's reader) reads them.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/sfxgen/WavWriter.h"

namespace ih {
namespace {

// Writes clips with WriteWav16 and reads them back through SDL_LoadWAV, then loads the generated
// clips the same way to check their format and length. Scratch puts the process id into the file
// name, so test processes running side by side do not overwrite each other's file. Load copies the
// samples out of SDL's buffer into a LoadedWav, on which both tests make their checks.
std::filesystem::path Scratch(const std::string& name) {
  return std::filesystem::temp_directory_path() / ("ih_wav_" + std::to_string(getpid()) + "_" + name);
}

// A clip as SDL loads it: its format and its 16-bit samples.
struct LoadedWav {
  SDL_AudioSpec spec{};
  std::vector<int16_t> samples;
  // The samples of all channels are counted together, hence the division by channels as well:
  // 22050 mono samples at 44100 Hz last 0.5 s. A default spec has freq 0 and gives 0 instead of
  // dividing by zero.
  double seconds() const { return spec.freq > 0 ? double(samples.size()) / spec.freq / spec.channels : 0; }
};

// On failure the result is empty and error holds SDL's message; on success error is left as it
// was.
std::optional<LoadedWav> Load(const std::filesystem::path& file, std::string& error) {
  LoadedWav wav;
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(file.string().c_str(), &wav.spec, &data, &bytes)) {
    error = SDL_GetError();
    return std::nullopt;
  }
  // The cast takes the data as 16-bit whatever the file holds, so the samples mean something only
  // once the caller has checked spec.format.
  const auto* first = reinterpret_cast<const int16_t*>(data);
  // Bytes become samples at two bytes each. The copy has to come before SDL_FreeWAV, which
  // releases the buffer that first points into.
  wav.samples.assign(first, first + bytes / 2);
  SDL_FreeWAV(data);
  return wav;
}

TEST(WavFileTest, WrittenClipsReadBackThroughSdlClippedToFullScale) {
  const auto file = Scratch("roundtrip.wav");
  ASSERT_TRUE(WriteWav16(file, std::vector<float>{0.0f, 1.0f, -1.0f, 3.0f, -7.0f}, 22050));
  std::string error;
  const auto wav = Load(file, error);
  ASSERT_TRUE(wav) << error;
  EXPECT_EQ(AUDIO_S16LSB, wav->spec.format);
  EXPECT_EQ(1, wav->spec.channels);
  EXPECT_EQ(22050, wav->spec.freq);
  // Full scale is symmetric: -1.0 becomes -32767, not -32768, and 3.0 and -7.0 end at the same
  // limits.
  EXPECT_EQ((std::vector<int16_t>{0, 32767, -32767, 32767, -32767}), wav->samples)
      << "louder than full scale is clipped, not wrapped";
  // Five samples of two bytes make the 10 bytes after the header.
  EXPECT_EQ(44u + 10u, std::filesystem::file_size(file)) << "the plain 44-byte header";
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".part"));
  std::filesystem::remove(file);
}

TEST(WavFileTest, GeneratedSoundsArePlainSixteenBitMonoClips) {
  const std::filesystem::path dir = std::filesystem::path(IH_GENERATED_ASSET_DIR) / "sounds";
  const struct {
    const char* name;
    double minSeconds, maxSeconds;
  } sounds[] = {{"hit1", 0.3, 1.5},  {"hit2", 0.3, 1.5},      {"explosion", 1.2, 2.0}, {"shot", 0.1, 1.0},
                {"win", 1.5, 2.5},   {"click", 0.01, 0.2},    {"punch", 0.1, 0.6},     {"kick", 0.1, 0.8},
                {"swing", 0.2, 0.8}, {"footstep", 0.2, 1.0},  {"hurt", 0.2, 1.0},      {"die", 0.8, 2.5},
                {"fail", 1.0, 2.5},  {"music_menu", 8, 16.5}, {"music_level", 8, 16.5}};
  for (const auto& s : sounds) {
    SCOPED_TRACE(s.name);
    std::string error;
    const auto wav = Load(dir / (std::string(s.name) + ".wav"), error);
    // A clip that fails to load ends the whole test here, while a wrong format or length is
    // reported and the loop goes on to the next clip.
    ASSERT_TRUE(wav) << error;
    EXPECT_EQ(AUDIO_S16LSB, wav->spec.format);
    EXPECT_EQ(1, wav->spec.channels);
    EXPECT_EQ(44100, wav->spec.freq);
    EXPECT_GE(wav->seconds(), s.minSeconds);
    EXPECT_LE(wav->seconds(), s.maxSeconds);
  }
}

}  // namespace
}  // namespace ih
