// The debug log: one line per call, no levels. Sinks receive every line; tests capture them.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ih {

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(std::string_view line) = 0;
};

void Log(std::string_view line);
void AddLogSink(LogSink* sink);
void RemoveLogSink(LogSink* sink);
// Whether lines also go to stderr (on by default; tests turn it off to keep output readable).
void SetLogToStderr(bool on);
// Writes every line to a file (appended); empty path closes it.
void SetLogFile(const std::string& path);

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
