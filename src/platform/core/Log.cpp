/*
 * Sends each line under one lock to stderr, an optional file and the registered sinks, in the
 * order they were added. Sinks are held as plain pointers, so each must be removed before it dies,
 * as LogCapture does.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <mutex>

namespace ih {
namespace {

struct LogState {
  std::mutex mutex;  // lines may come from worker threads (network callbacks)
  std::vector<LogSink*> sinks;
  bool toStderr = true;
  std::ofstream file;
};

LogState& State() {
  // Built on first use, so logging works even from another file's static initialiser.
  static LogState state;
  return state;
}

}  // namespace

void Log(std::string_view line) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.toStderr) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
  if (s.file.is_open()) {
    s.file << line << '\n';
    s.file.flush();
  }
  // The mutex is held and not recursive: a sink's Write must not log or change the sink list.
  for (LogSink* sink : s.sinks) sink->Write(line);
}

void AddLogSink(LogSink* sink) {
  std::lock_guard lock(State().mutex);
  State().sinks.push_back(sink);
}

void RemoveLogSink(LogSink* sink) {
  std::lock_guard lock(State().mutex);
  std::erase(State().sinks, sink);
}

void SetLogToStderr(bool on) {
  std::lock_guard lock(State().mutex);
  State().toStderr = on;
}

void SetLogFile(const std::string& path) {
  std::lock_guard lock(State().mutex);
  LogState& s = State();
  if (s.file.is_open()) s.file.close();
  if (!path.empty()) s.file.open(path, std::ios::app);
}

LogCapture::LogCapture() {
  AddLogSink(this);
}
LogCapture::~LogCapture() {
  RemoveLogSink(this);
}

bool LogCapture::Contains(std::string_view text) const {
  return Count(text) > 0;
}

int LogCapture::Count(std::string_view text) const {
  // Counts matching lines, so two hits in one line count once.
  return static_cast<int>(std::count_if(
      lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

}  // namespace ih
