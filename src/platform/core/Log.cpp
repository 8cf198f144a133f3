/*
 * Sends each line to the console, an optional rotating file and any registered sinks. Log escapes
 * control characters, then hands the line to one spdlog logger and to the LogSink list. All of
 * them hang off a single LogState, whose mutex is held for every use, so the spdlog sinks here are
 * the kinds without locks of their own. The console and file levels filter separately, while a
 * LogSink gets every line that is not Off.
 */
#include "platform/core/Log.h"

#include <spdlog/logger.h>
#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <mutex>

#include "platform/core/SafeFile.h"

namespace ih {
namespace {

spdlog::level::level_enum SpdlogLevel(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return spdlog::level::debug;
    case LogLevel::Info:
      return spdlog::level::info;
    case LogLevel::Warning:
      return spdlog::level::warn;
    case LogLevel::Error:
      return spdlog::level::err;
    case LogLevel::Off:
      break;
  }
  return spdlog::level::off;
}

// "%*": "warning: " or "error: " before such lines on the console; the game's texts and the runtime's
// information stand there as they are.
class ConsoleLevelFlag : public spdlog::custom_flag_formatter {
 public:
  void format(const spdlog::details::log_msg& msg, const std::tm&, spdlog::memory_buf_t& dest) override {
    // The second test is >=, so spdlog's critical level would also read "error: ".
    const std::string_view prefix = msg.level == spdlog::level::warn  ? "warning: "
                                    : msg.level >= spdlog::level::err ? "error: "
                                                                      : "";
    dest.append(prefix.data(), prefix.data() + prefix.size());
  }
  // spdlog copies a formatter's custom flags through clone, so a pattern holding this flag can be
  // duplicated.
  std::unique_ptr<custom_flag_formatter> clone() const override {
    return std::make_unique<ConsoleLevelFlag>();
  }
};

// The log file, written straight to its descriptor (nothing is lost in a buffer when the game is killed)
// and rotated at a size: the full file becomes "<file>.1" and a new one begins. The log's own lock
// guards it.
class RotatingLogFile : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
 public:
  RotatingLogFile(std::filesystem::path path, FileHandle file, std::size_t maxBytes)
      : path_(std::move(path)), file_(std::move(file)), maxBytes_(maxBytes) {
    // The file is opened for appending, so bytes from earlier runs count towards the limit; a
    // failed size query counts as an empty file.
    const int64_t size = file_.Size();
    size_ = size > 0 ? static_cast<std::size_t>(size) : 0;
  }

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    spdlog::memory_buf_t line;
    formatter_->format(msg, line);
    // With maxBytes_ 100 and size_ 90, a 10-byte line still fits, but a 20-byte one rotates first
    // and leaves size_ at 20. The size_ > 0 test lets a line longer than the limit go into an
    // empty file instead of rotating for nothing.
    if (size_ > 0 && size_ + line.size() > maxBytes_) Rotate();
    if (file_ && file_.WriteAll(line.data(), line.size())) size_ += line.size();
  }
  void flush_() override {}

 private:
  void Rotate() {
    file_.Close();
    std::filesystem::path previous = path_;
    previous += ".1";
    // Whatever stands at the previous file's name is replaced; when even that fails, the old lines go.
    if (std::rename(path_.c_str(), previous.c_str()) != 0) std::remove(path_.c_str());
    FileError error;
    file_ = OpenForAppending(path_, error);
    size_ = 0;
  }

  std::filesystem::path path_;
  FileHandle file_;
  std::size_t maxBytes_;
  std::size_t size_ = 0;
};

struct LogState {
  LogState() : logger("ironhowl") {
    console = std::make_shared<spdlog::sinks::stderr_sink_st>();
    auto pattern = std::make_unique<spdlog::pattern_formatter>();
    // The flag has to be added before set_pattern, which compiles the pattern and must already
    // know "%*".
    pattern->add_flag<ConsoleLevelFlag>('*').set_pattern("%*%v");
    console->set_formatter(std::move(pattern));
    console->set_level(spdlog::level::info);
    logger.sinks().push_back(console);
    // The logger itself lets everything through, leaving the choice to each sink's own level.
    logger.set_level(spdlog::level::trace);
  }

  std::mutex mutex;  // lines may come from worker threads (network callbacks)
  std::vector<LogSink*> sinks;
  spdlog::logger logger;
  std::shared_ptr<spdlog::sinks::stderr_sink_st> console;
  std::shared_ptr<RotatingLogFile> file;
  LogLevel consoleLevel = LogLevel::Info;
  bool toStderr = true;
};

// Never destroyed: lines may still be logged while other static objects go away at exit.
LogState& State() {
  static LogState* state = new LogState;
  return *state;
}

// Switching stderr off overrides the chosen level without losing it: consoleLevel stays stored and
// applies again once toStderr is true.
void ApplyConsoleLevel(LogState& s) {
  s.console->set_level(s.toStderr ? SpdlogLevel(s.consoleLevel) : spdlog::level::off);
}

bool IsControl(char c) {
  // Bytes from 0x80 up, as in UTF-8 text, must not count as control characters, which a signed
  // char would make them.
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7f;
}

}  // namespace

std::string EscapeControlCharacters(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    if (!IsControl(c)) {
      escaped += c;
      continue;
    }
    const auto byte = static_cast<unsigned char>(c);
    escaped += "\\x";
    // High digit first: a newline, 0x0a, gives 0 and then a, so it is written as \x0a and one call
    // stays one line.
    escaped += kHex[byte >> 4];
    escaped += kHex[byte & 0xf];
  }
  return escaped;
}

void Log(LogLevel level, std::string_view line) {
  if (level == LogLevel::Off) return;
  // Declared outside the if because line may point into it until the last sink has run; ordinary
  // lines are passed on without a copy.
  std::string escaped;
  if (std::any_of(line.begin(), line.end(), IsControl)) {
    escaped = EscapeControlCharacters(line);
    line = escaped;
  }
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.logger.log(SpdlogLevel(level), spdlog::string_view_t(line.data(), line.size()));
  // The mutex is held and not recursive, so a sink's Write must not call Log or add or remove
  // sinks.
  for (LogSink* sink : s.sinks) sink->Write(line);
}

// Only the pointer is kept: the sink must be removed before it is destroyed.
void AddLogSink(LogSink* sink) {
  std::lock_guard lock(State().mutex);
  State().sinks.push_back(sink);
}

// Log writes to sinks under the same mutex, so once this returns no Write to the sink is still
// running on another thread.
void RemoveLogSink(LogSink* sink) {
  std::lock_guard lock(State().mutex);
  std::erase(State().sinks, sink);
}

void SetConsoleLevel(LogLevel level) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.consoleLevel = level;
  ApplyConsoleLevel(s);
}

std::optional<LogLevel> ParseLogLevel(std::string_view name) {
  constexpr std::pair<std::string_view, LogLevel> kNames[] = {{"debug", LogLevel::Debug},
                                                              {"info", LogLevel::Info},
                                                              {"warning", LogLevel::Warning},
                                                              {"error", LogLevel::Error},
                                                              {"off", LogLevel::Off}};
  // The match is exact and case-sensitive: "info" is found, "Info" gives nullopt.
  for (const auto& [text, level] : kNames)
    if (name == text) return level;
  return std::nullopt;
}

void SetLogToStderr(bool on) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.toStderr = on;
  ApplyConsoleLevel(s);
}

bool SetLogFile(const std::filesystem::path& file, std::string* problem, std::size_t maxBytes) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // The old sink leaves the logger before s.file is reset, since that pointer is what finds it in
  // the list. Detaching comes before opening, so after a failure no log file is in use, and an
  // empty path simply ends file logging.
  std::erase(s.logger.sinks(), s.file);
  s.file.reset();
  if (file.empty()) return true;
  FileError error;
  FileHandle handle = OpenForAppending(file, error);
  if (!handle) {
    if (problem) *problem = file.string() + " " + error.text;
    return false;
  }
  s.file = std::make_shared<RotatingLogFile>(file, std::move(handle), maxBytes);
  s.file->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
  // Fixed at debug whatever the console level is, so the file also keeps lines the console hides.
  s.file->set_level(spdlog::level::debug);
  s.logger.sinks().push_back(s.file);
  return true;
}

// The object's own address is registered until the destructor runs, so it has to stay in place
// while it captures.
LogCapture::LogCapture() {
  AddLogSink(this);
}
LogCapture::~LogCapture() {
  RemoveLogSink(this);
}

bool LogCapture::Contains(std::string_view text) const {
  return Count(text) > 0;
}

// Counts matching lines, not occurrences: a line holding the text twice adds one.
int LogCapture::Count(std::string_view text) const {
  return static_cast<int>(std::count_if(
      lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

}  // namespace ih
