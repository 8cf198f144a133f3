// The log: the game's own texts, exactly as the game writes them, and the runtime's lines, each with a
// level. Every line reaches the sinks added here (tests capture lines that way), the log file, with the
// time and level in front, and the console when its level is shown there. Control characters in a line
// (from a stored or downloaded text) are written escaped ("\x1b"), never raw.
//
//   debug    the game's own texts ("0", "False", "HandleInterstitialLoaded event received", an object's
//            name): in the log file, on the console only when asked for (--log-level debug)
//   info     what the runtime did ("Assets from ...", "Screenshot written: ...")
//   warning  something is wrong and the game goes on without it (a damaged file, a missing reference)
//   error    something the player asked for cannot happen (the saved data cannot be kept)
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ih {

enum class LogLevel { Debug, Info, Warning, Error, Off };

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(std::string_view line) = 0;
};

void Log(LogLevel level, std::string_view line);
inline void Log(std::string_view line) {
  Log(LogLevel::Info, line);
}
inline void LogDebug(std::string_view line) {
  Log(LogLevel::Debug, line);
}
inline void LogWarning(std::string_view line) {
  Log(LogLevel::Warning, line);
}
inline void LogError(std::string_view line) {
  Log(LogLevel::Error, line);
}

void AddLogSink(LogSink* sink);
void RemoveLogSink(LogSink* sink);

// The console (stderr) shows lines of `level` and above; Info by default, Off shows none.
void SetConsoleLevel(LogLevel level);
// "debug", "info", "warning", "error" or "off".
std::optional<LogLevel> ParseLogLevel(std::string_view name);
// Whether lines go to the console at all (tests turn it off to keep their output readable).
void SetLogToStderr(bool on);

// A file grows to this size, then is renamed to "<file>.1" (replacing the one before) and begun anew.
constexpr std::size_t kLogFileMaxBytes = std::size_t{2} << 20;
// Appends every line to `file` (made owner-only, opened as SafeFile.h opens files: no link, no FIFO),
// rotated at `maxBytes`. False with the reason in `problem` when the file cannot be used; the log then
// goes on without a file. An empty path closes the file.
bool SetLogFile(const std::filesystem::path& file, std::string* problem = nullptr,
                std::size_t maxBytes = kLogFileMaxBytes);

// `text` with control characters written as "\xNN", for a line of the log.
std::string EscapeControlCharacters(std::string_view text);

// Collects the lines logged while it lives.
class LogCapture : public LogSink {
 public:
  LogCapture();
  ~LogCapture() override;
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  void Write(std::string_view line) override { lines.emplace_back(line); }
  bool Contains(std::string_view text) const;
  int Count(std::string_view text) const;

  std::vector<std::string> lines;
};

}  // namespace ih
