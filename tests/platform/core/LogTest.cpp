// The log: the game's texts stand on the console exactly as written (its debug texts only when asked
// for), the runtime's warnings and errors say so, the file has a time and level on every line, stays
// owner-only and is rotated at its size, and no control character reaches either raw.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>

#include "platform/core/Log.h"
#include "support/TempFolder.h"

namespace ih::test {
namespace {

namespace fs = std::filesystem;

// What the console shows of the lines `log` writes at console level `level`.
template <class Lines>
std::string Console(LogLevel level, Lines log) {
  SetLogToStderr(true);
  SetConsoleLevel(level);
  testing::internal::CaptureStderr();
  log();
  std::string shown = testing::internal::GetCapturedStderr();
  SetConsoleLevel(LogLevel::Info);
  SetLogToStderr(false);
  return shown;
}

// Lines stay off the test's own output.
class LogTest : public testing::Test {
 protected:
  void SetUp() override { SetLogToStderr(false); }
  void TearDown() override { SetLogToStderr(true); }
};

void EveryLevel() {
  LogDebug("False");
  Log("Screenshot written: shot.png");
  LogWarning("LevelData.dat is damaged");
  LogError("no data folder");
}

TEST_F(LogTest, TheConsoleShowsWhatItsLevelAsksFor) {
  EXPECT_EQ(Console(LogLevel::Info, EveryLevel),
            "Screenshot written: shot.png\nwarning: LevelData.dat is damaged\nerror: no data folder\n");
  EXPECT_EQ(
      Console(LogLevel::Debug, EveryLevel),
      "False\nScreenshot written: shot.png\nwarning: LevelData.dat is damaged\nerror: no data folder\n");
  EXPECT_EQ(Console(LogLevel::Error, EveryLevel), "error: no data folder\n");
  EXPECT_EQ(Console(LogLevel::Off, EveryLevel), "");
  EXPECT_EQ(ParseLogLevel("warning"), LogLevel::Warning);
  EXPECT_EQ(ParseLogLevel("verbose"), std::nullopt);

  LogCapture captured;  // sinks see every line, whatever the console shows
  Console(LogLevel::Error, EveryLevel);
  EXPECT_EQ(captured.lines.size(), 4u);
}

TEST_F(LogTest, TheFileHasATimeAndLevelOnEveryLineAndIsOwnerOnly) {
  TempFolder temp;
  const std::string file = temp.File("ironhowl.log");
  ASSERT_TRUE(SetLogFile(file));
  EveryLevel();
  Log("a name from the network: \x1b[2J\r\nforged line");
  SetLogFile({});

  const std::string text = ReadBytes(file);
  const std::regex line(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} \[(debug|info|warning|error)\] [^\n]+\n)");
  std::string rest = text;
  int lines = 0;
  for (std::smatch m; std::regex_search(rest, m, line, std::regex_constants::match_continuous);
       rest = m.suffix())
    ++lines;
  EXPECT_EQ(lines, 5) << text;
  EXPECT_TRUE(rest.empty()) << text;
  EXPECT_NE(text.find("[debug] False\n"), std::string::npos);
  EXPECT_NE(text.find("[warning] LevelData.dat is damaged\n"), std::string::npos);
  EXPECT_NE(text.find("network: \\x1b[2J\\x0d\\x0aforged line\n"), std::string::npos) << text;
  struct stat info {};
  ASSERT_EQ(0, ::stat(file.c_str(), &info));
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(LogTest, TheFileIsRotatedAtItsSizeKeepingOnePreviousFile) {
  TempFolder temp;
  const std::string file = temp.File("ironhowl.log");
  constexpr std::size_t kMax = 4096;
  ASSERT_TRUE(SetLogFile(file, nullptr, kMax));
  const std::string filler(100, 'x');
  for (int i = 0; i < 200; ++i) Log("line " + std::to_string(i) + " " + filler);
  SetLogFile({});

  EXPECT_LE(fs::file_size(file), kMax);
  EXPECT_LE(fs::file_size(file + ".1"), kMax);
  EXPECT_GT(fs::file_size(file + ".1"), kMax / 2);
  EXPECT_FALSE(fs::exists(file + ".2"));
  EXPECT_NE(ReadBytes(file).find("line 199 "), std::string::npos);
}

TEST_F(LogTest, ALinkOrFifoAtTheFileIsNotWrittenThrough) {
  TempFolder temp, outside;
  WriteBytes(outside.File("target"), "theirs");
  ASSERT_EQ(0, ::symlink(outside.File("target").c_str(), temp.File("linked.log").c_str()));
  ASSERT_EQ(0, ::mkfifo(temp.File("fifo.log").c_str(), 0600));
  for (const char* name : {"linked.log", "fifo.log"}) {
    std::string problem;
    EXPECT_FALSE(SetLogFile(temp.File(name), &problem)) << name;
    EXPECT_NE(problem.find("not a regular file"), std::string::npos) << problem;
  }
  Log("goes nowhere but the console and the sinks");
  EXPECT_EQ(ReadBytes(outside.File("target")), "theirs");
}

}  // namespace
}  // namespace ih::test
