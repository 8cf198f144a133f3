// The WAV writer and header reader, and the sounds the generator wrote with them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/audio/WavFile.h"

namespace ih {
namespace {

std::filesystem::path Scratch(const std::string& name) {
  return std::filesystem::temp_directory_path() / ("ih_wav_" + std::to_string(getpid()) + "_" + name);
}

std::vector<uint8_t> Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(WavFileTest, WritesSixteenBitMonoThatReadsBack) {
  const auto file = Scratch("roundtrip.wav");
  ASSERT_TRUE(WriteWav16(file, std::vector<float>{0.0f, 1.0f, -1.0f, 3.0f, -7.0f}, 22050));
  const auto info = ReadWavInfo(file);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->formatTag, 1);
  EXPECT_EQ(info->channels, 1);
  EXPECT_EQ(info->sampleRate, 22050);
  EXPECT_EQ(info->bitsPerSample, 16);
  EXPECT_EQ(info->dataOffset, 44u);
  EXPECT_EQ(info->frameCount(), 5u);
  const auto bytes = Bytes(file);
  ASSERT_EQ(bytes.size(), 44u + 10u);
  EXPECT_EQ(info->riffSize, bytes.size() - 8);
  auto sample = [&](int i) { return static_cast<int16_t>(bytes[44 + 2 * i] | (bytes[45 + 2 * i] << 8)); };
  EXPECT_EQ(sample(1), 32767);
  EXPECT_EQ(sample(2), -32767);
  EXPECT_EQ(sample(3), 32767) << "louder than full scale is clipped, not wrapped";
  EXPECT_EQ(sample(4), -32767);
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".part"));
  std::filesystem::remove(file);
}

TEST(WavFileTest, ReaderRejectsWhatIsNotAWholeWaveFile) {
  const auto good = Scratch("good.wav");
  ASSERT_TRUE(WriteWav16(good, std::vector<float>(100, 0.5f), 44100));
  std::vector<uint8_t> bytes = Bytes(good);
  const struct {
    const char* name;
    size_t keep;
    const char* reason;
  } cases[] = {
      {"truncated", 60, "truncated"}, {"header only", 36, "no data chunk"}, {"stub", 8, "not a RIFF/WAVE"}};
  for (const auto& c : cases) {
    const auto file = Scratch("bad.wav");
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), c.keep);
    std::string error;
    EXPECT_FALSE(ReadWavInfo(file, &error)) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    std::filesystem::remove(file);
  }
  std::string error;
  EXPECT_FALSE(ReadWavInfo(Scratch("absent.wav"), &error));
  EXPECT_NE(error.find("cannot open"), std::string::npos);
  std::filesystem::remove(good);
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
    const auto file = dir / (std::string(s.name) + ".wav");
    std::string error;
    const auto info = ReadWavInfo(file, &error);
    ASSERT_TRUE(info) << error;
    EXPECT_EQ(info->formatTag, 1);
    EXPECT_EQ(info->channels, 1);
    EXPECT_EQ(info->sampleRate, 44100);
    EXPECT_EQ(info->bitsPerSample, 16);
    EXPECT_EQ(info->dataOffset, 44u);
    EXPECT_EQ(std::filesystem::file_size(file), 44u + info->dataBytes);
    EXPECT_EQ(info->riffSize, 36u + info->dataBytes);
    EXPECT_GE(info->seconds(), s.minSeconds);
    EXPECT_LE(info->seconds(), s.maxSeconds);
  }
}

}  // namespace
}  // namespace ih
