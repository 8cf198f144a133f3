#include "frontend/LevelDataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include "frontend/LevelDataCodec.h"
#include "platform/core/Log.h"

namespace game {

namespace {

// Larger than any record the codec accepts, so reading never takes in an unbounded file.
constexpr off_t kMaxFileSize = 1 << 20;

std::string SystemError() {
  return std::strerror(errno);
}

// Closes the descriptor when it goes out of scope, whatever path the code takes.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  // Closes now, reporting the error a late write failure may surface here.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = EIO;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

bool ReadAll(int fd, std::vector<uint8_t>& bytes) {
  struct stat info;
  if (::fstat(fd, &info) != 0) return false;
  if (info.st_size > kMaxFileSize) {
    errno = EFBIG;
    return false;
  }
  bytes.resize(static_cast<size_t>(info.st_size));
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;  // shrank since fstat
    done += static_cast<size_t>(n);
  }
  bytes.resize(done);
  return true;
}

// Temporary files of saves that were cut short (and the fixed name older builds used), which nothing
// else will ever remove. Only names of our own pattern go; a link among them is removed, not followed.
void RemoveLeftoverTemporaries(const std::filesystem::path& folder, const std::string& prefix) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(prefix)) ::unlink(entry.path().c_str());
  }
}

bool SyncFolder(const std::filesystem::path& folder) {
  FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return dir && ::fsync(dir.get()) == 0;
}

}  // namespace

LevelDataFile::LevelDataFile(std::filesystem::path folder)
    : folder_(std::move(folder)), path_(folder_ / kFileName) {}

bool LevelDataFile::Save(const LevelData& data) const {
  if (folder_.empty()) {
    ih::Log("LevelData.dat not saved: there is no saved-data folder");
    return false;
  }
  if (data.Stars.size() > LevelDataCodec::kMaxLevels || data.Levels.size() > LevelDataCodec::kMaxLevels) {
    ih::Log("LevelData.dat not saved: more than " + std::to_string(LevelDataCodec::kMaxLevels) +
            " levels; the previous file is kept");
    return false;
  }
  const std::vector<uint8_t> bytes = LevelDataCodec::Encode(data);
  const std::string tempPrefix = std::string(kFileName) + kTempSuffix;
  RemoveLeftoverTemporaries(folder_, tempPrefix);
  // A new name each time, made exclusively: nothing placed at a predictable name (a link to some other
  // file) is ever written through. The file is readable by its owner only.
  std::string temp = (folder_ / (tempPrefix + "-XXXXXX")).string();
  bool created = false;

  const auto fail = [&](const char* step) {
    const std::string reason = SystemError();
    if (created) ::unlink(temp.c_str());
    ih::Log("LevelData.dat not saved: cannot " + std::string(step) + " " + temp + ": " + reason +
            "; the previous file is kept");
    return false;
  };
  {
    FileDescriptor out(::mkostemp(temp.data(), O_CLOEXEC));
    if (!out) return fail("create");
    created = true;
    if (!WriteAll(out.get(), bytes)) return fail("write");
    if (::fsync(out.get()) != 0) return fail("flush");
    if (!out.Close()) return fail("close");
  }
  if (::rename(temp.c_str(), path_.c_str()) != 0) return fail("rename");
  // Without this the rename itself may be lost on power failure, bringing back the old record.
  if (!SyncFolder(folder_)) {
    ih::Log("LevelData.dat saved, but flushing folder " + folder_.string() + " failed: " + SystemError() +
            "; the save may not survive a power loss");
    return false;
  }
  return true;
}

LevelDataFile::ReadResult LevelDataFile::Read(std::optional<LevelData>& data, std::string& error) const {
  if (folder_.empty()) return ReadResult::Missing;
  // Without O_NONBLOCK opening a FIFO would wait for a writer for ever; ReadAll refuses anything but a
  // regular file, which then counts as damage and is moved aside like a broken file.
  FileDescriptor in(::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!in) {
    if (errno == ENOENT) return ReadResult::Missing;
    error = SystemError();
    return ReadResult::Damaged;
  }
  struct stat info;
  if (::fstat(in.get(), &info) == 0 && !S_ISREG(info.st_mode)) {
    error = "it is not a regular file";
    return ReadResult::Damaged;
  }
  std::vector<uint8_t> bytes;
  if (!ReadAll(in.get(), bytes)) {
    error = SystemError();
    return ReadResult::Damaged;
  }
  data = LevelDataCodec::Decode(bytes, error);
  return data ? ReadResult::Good : ReadResult::Damaged;
}

std::optional<LevelData> LevelDataFile::Load() const {
  std::optional<LevelData> data;
  std::string error;
  if (Read(data, error) == ReadResult::Damaged)
    ih::Log("LevelData.dat cannot be read: " + error + " (" + path_.string() + ")");
  return data;
}

bool LevelDataFile::KeepDamagedAside() const {
  std::optional<LevelData> data;
  std::string error;
  if (Read(data, error) != ReadResult::Damaged) return false;
  const std::filesystem::path aside = path_.string() + kDamagedSuffix;
  if (::rename(path_.c_str(), aside.c_str()) != 0) {
    ih::Log("LevelData.dat is damaged and could not be moved to " + aside.string() + ": " + SystemError());
    return false;
  }
  ih::Log("LevelData.dat is damaged (" + error + "); kept as " + aside.string());
  return true;
}

}  // namespace game
