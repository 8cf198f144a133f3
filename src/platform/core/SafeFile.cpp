/*
 * Wraps POSIX file calls so that opening, reading and replacing a file report failure through a
 * FileError or errno. The openers for reading and appending check the descriptor they got, not the
 * path, so what was examined is what gets used. Whole-file writes run from NewFile::Create through
 * WriteAll to Commit, and a NewFile dropped on the way deletes its temporary file. Many messages
 * are built from errno, so the text must be taken before another system call can change it.
 */
#include "platform/core/SafeFile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>

namespace ih {
namespace {

namespace fs = std::filesystem;

std::string SystemText() {
  return std::strerror(errno);
}

// Uses a larger unit only when it divides evenly, so the figure is exact: 1048576 gives "1 MiB",
// 1572864 gives "1536 KiB" and 1537 gives "1537 bytes".
std::string SizeText(std::size_t bytes) {
  constexpr std::size_t kKiB = 1024, kMiB = kKiB * kKiB;
  if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
  if (bytes >= kKiB && bytes % kKiB == 0) return std::to_string(bytes / kKiB) + " KiB";
  return std::to_string(bytes) + " bytes";
}

const char* KindName(mode_t mode) {
  if (S_ISREG(mode)) return "a regular file";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISLNK(mode)) return "a link";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a regular file";
}

// The reason an open failed, by what stands at the path.
void OpenFailed(const fs::path& path, Links links, const char* doing, FileError& error) {
  // Saved first, because the lstat below may overwrite errno.
  const int code = errno;
  if (code == ENOENT) return error.Set(FileError::Kind::Missing, "does not exist");
  struct stat info {};
  // Asked of the path itself, since an open with O_NOFOLLOW fails on a link with a code that says
  // little to a reader.
  if (links == Links::Refuse && ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode))
    return error.Set(FileError::Kind::NotRegular, "is a link, not a regular file");
  if (code == ENXIO || code == EISDIR || code == ENODEV)  // a FIFO without a reader, a folder, a device
    return error.Set(FileError::Kind::NotRegular, "is not a regular file");
  error.Set(FileError::Kind::System, std::string("cannot be ") + doing + ": " + std::strerror(code));
}

// Refuses anything but a regular file on an open descriptor, then lets reads and writes block as usual.
bool RegularAndBlocking(int fd, FileError& error) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    error.Set(FileError::Kind::System, "cannot be examined: " + SystemText());
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    error.Set(FileError::Kind::NotRegular,
              std::string("is not a regular file (it is ") + KindName(info.st_mode) + ")");
    return false;
  }
  // O_NONBLOCK was needed only to get through the open. The other status flags, such as O_APPEND,
  // are kept by masking just this one out.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return true;
}

}  // namespace

FileHandle::~FileHandle() {
  if (fd_ >= 0) ::close(fd_);
}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  // Without this test a self-move would close the descriptor and then lose it.
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

// One write may take fewer bytes than asked: with 10 bytes and a first result of 4, the next call
// starts at offset 4 and asks for 6. An interrupted call is repeated, and a size of zero succeeds
// without writing.
bool FileHandle::WriteAll(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const char*>(data);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd_, bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      // A result of 0 sets no errno, so one is supplied for callers that turn it into a message;
      // going on instead could loop forever.
      errno = EIO;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool FileHandle::Sync() {
  return ::fsync(fd_) == 0;
}

bool FileHandle::Close() {
  const int fd = fd_;
  // Given up before closing, so that the destructor cannot close the same number again, even when
  // close reports an error. A second Close returns false.
  fd_ = -1;
  return fd >= 0 && ::close(fd) == 0;
}

int64_t FileHandle::Size() const {
  struct stat info {};
  return ::fstat(fd_, &info) == 0 ? static_cast<int64_t>(info.st_size) : -1;
}

bool FileHandle::ReadAll(std::string& bytes, std::size_t maxBytes, FileError& error) {
  const int64_t size = Size();
  if (size < 0) {
    error.Set(FileError::Kind::System, "cannot be read: " + SystemText());
    return false;
  }
  // The limit is checked before the buffer is sized, so an oversized file costs no memory. The
  // negative size was ruled out above, which makes the cast sound.
  if (static_cast<uint64_t>(size) > maxBytes) {
    error.Set(FileError::Kind::TooLarge,
              "is larger than " + SizeText(maxBytes) + " (" + std::to_string(size) + " bytes)");
    return false;
  }
  bytes.resize(static_cast<std::size_t>(size));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::read(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error.Set(FileError::Kind::System, "cannot be read: " + SystemText());
      return false;
    }
    if (n == 0) break;  // shrank since it was measured
    done += static_cast<std::size_t>(n);
  }
  // Cuts off the unread tail: if 100 bytes were measured and 60 arrived, the string ends up with
  // 60. Bytes added after the measurement are not read.
  bytes.resize(done);
  return true;
}

PathKind KindOf(const fs::path& path) {
  struct stat info {};
  // Every lstat failure counts as Missing, not only an absent name.
  if (::lstat(path.c_str(), &info) != 0) return PathKind::Missing;
  if (S_ISREG(info.st_mode)) return PathKind::RegularFile;
  if (S_ISDIR(info.st_mode)) return PathKind::Folder;
  if (S_ISLNK(info.st_mode)) return PathKind::Link;
  return PathKind::Other;
}

std::string DescribeKind(const fs::path& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return "nothing";
  return KindName(info.st_mode);
}

FileHandle OpenForReading(const fs::path& path, Links links, FileError& error) {
  // O_NONBLOCK keeps a FIFO without a writer from hanging the open, and O_NOCTTY keeps a terminal
  // from becoming the controlling one. O_NOFOLLOW concerns only the last part of the path; links
  // among its folders are still followed.
  const int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (links == Links::Refuse ? O_NOFOLLOW : 0);
  FileHandle file(::open(path.c_str(), flags));
  if (!file) {
    OpenFailed(path, links, "read", error);
    return {};
  }
  if (!RegularAndBlocking(file.fd(), error)) return {};
  return file;
}

bool ReadFile(const fs::path& path, std::string& bytes, FileError& error, std::size_t maxBytes, Links links) {
  FileHandle file = OpenForReading(path, links, error);
  return file && file.ReadAll(bytes, maxBytes, error);
}

FileHandle OpenForAppending(const fs::path& path, FileError& error) {
  constexpr int kFlags = O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  FileHandle file(::open(path.c_str(), kFlags, 0600));
  if (!file) {
    OpenFailed(path, Links::Refuse, "written", error);
    return {};
  }
  if (!RegularAndBlocking(file.fd(), error)) return {};
  struct stat info {};
  // The mode given to open applies only to a file it creates, so an existing one is narrowed here:
  // 0644 & 077 is 044, which triggers the change, while 0600 & 077 is 0.
  if (::fstat(file.fd(), &info) == 0 && (info.st_mode & 077) != 0) ::fchmod(file.fd(), 0600);
  return file;
}

FileHandle CreateNewFile(const fs::path& path, FileError& error) {
  // O_CREAT with O_EXCL makes the test for an existing name and the creation a single step, so no
  // other process can slip in between.
  FileHandle file(
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600));
  if (!file) {
    if (errno == EEXIST)
      error.Set(FileError::Kind::Exists, "already exists");
    else
      error.Set(FileError::Kind::System, "cannot be created: " + SystemText());
  }
  return file;
}

std::string NewFile::TemporaryPrefix(const fs::path& finalPath) {
  return finalPath.filename().string() + ".tmp-";
}

std::optional<NewFile> NewFile::Create(const fs::path& finalPath, FileError& error, Access access) {
  // The temporary file shares the final file's folder because rename cannot cross file systems. A
  // bare file name has no parent path, hence ".".
  const fs::path folder = finalPath.has_parent_path() ? finalPath.parent_path() : fs::path(".");
  std::string name = (folder / (TemporaryPrefix(finalPath) + "XXXXXX")).string();
  // mkostemp replaces the six X characters inside `name`, which afterwards holds the real path.
  FileHandle file(::mkostemp(name.data(), O_CLOEXEC));  // O_EXCL and mode 0600
  if (!file) {
    error.Set(FileError::Kind::System, "cannot be created: " + SystemText());
    return std::nullopt;
  }
  if (access == Access::Readable) ::fchmod(file.fd(), 0644);
  return NewFile(finalPath, fs::path(name), std::move(file));
}

NewFile::NewFile(NewFile&& other) noexcept
    : final_(std::move(other.final_)),
      temporary_(std::move(other.temporary_)),
      handle_(std::move(other.handle_)) {
  // A moved-from path has no guaranteed value; clearing it keeps the destructor of the emptied
  // object from unlinking the file now owned by this one.
  other.temporary_.clear();
}

NewFile::~NewFile() {
  Discard();
}

// Does nothing harmful when repeated: an empty temporary path marks a file that was already
// committed, discarded or moved away.
void NewFile::Discard() {
  handle_.Close();
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

bool NewFile::Commit(FileError& error, Durability durability) {
  // The text is a finished string by the time Discard runs, so the close and unlink there cannot
  // alter the errno it reports.
  auto fail = [&](FileError::Kind kind, std::string text) {
    error.Set(kind, std::move(text));
    Discard();
    return false;
  };
  if (temporary_.empty()) return fail(FileError::Kind::System, "was already written");
  // The contents must reach the disk before the rename; otherwise a power loss could leave the
  // final name pointing at incomplete data.
  if (durability == Durability::Flushed && !handle_.Sync())
    return fail(FileError::Kind::System, "cannot be flushed: " + SystemText());
  if (!handle_.Close()) return fail(FileError::Kind::System, "cannot be written: " + SystemText());
  // rename() would replace a device, a FIFO or a link as readily as the file it is meant to replace.
  if (const PathKind kind = KindOf(final_); kind != PathKind::Missing && kind != PathKind::RegularFile)
    return fail(FileError::Kind::NotRegular,
                "is " + DescribeKind(final_) + ", not a regular file; it is left as it is");
  // The rename swaps the name in one step, so a reader opening the final path gets either the old
  // file or the complete new one.
  if (::rename(temporary_.c_str(), final_.c_str()) != 0)
    return fail(FileError::Kind::System, "cannot be replaced: " + SystemText());
  // The temporary name no longer exists, and forgetting it stops Discard from unlinking whatever
  // might take that name later.
  temporary_.clear();
  // The rename is a change to the folder, which needs its own flush. A failure here returns false
  // with the new contents already at the final path.
  if (durability == Durability::Flushed) {
    const fs::path folder = final_.has_parent_path() ? final_.parent_path() : fs::path(".");
    if (!SyncFolder(folder)) {
      error.Set(FileError::Kind::System, "was written, but its folder cannot be flushed (" + SystemText() +
                                             "); it may not survive a power loss");
      return false;
    }
  }
  return true;
}

bool WriteWholeFile(const fs::path& path, std::string_view bytes, FileError& error,
                    NewFile::Durability durability, NewFile::Access access) {
  std::optional<NewFile> file = NewFile::Create(path, error, access);
  if (!file) return false;
  if (!file->handle().WriteAll(bytes)) {
    error.Set(FileError::Kind::System, "cannot be written: " + SystemText());
    // Returning destroys `file`, which removes the partly written temporary file.
    return false;
  }
  return file->Commit(error, durability);
}

std::string UnusedTimestampedName(const std::string& stem,
                                  const std::function<bool(const std::string&)>& taken) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char time[32];
  std::strftime(time, sizeof time, "%Y%m%d-%H%M%S", &local);
  const std::string base = stem + "-" + time;
  std::string name = base;
  // Tries the plain name first, then "-1", "-2" and so on until `taken` returns false, so a
  // `taken` that stays true would never let this end.
  for (int n = 1; taken(name); ++n) name = base + "-" + std::to_string(n);
  return name;
}

bool SyncFolder(const fs::path& folder) {
  FileHandle dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return dir && dir.Sync();
}

void RemoveEntriesStartingWith(const fs::path& folder, std::string_view prefix) {
  std::error_code ec;
  // With `ec` given, a folder that cannot be opened yields no entries instead of an exception.
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.path().filename().string().starts_with(prefix)) ::unlink(entry.path().c_str());
}

bool MakeFolders(const fs::path& folder, FileError& error, Links lastPart) {
  const std::string path = folder.string();
  std::size_t pos = 0;
  while (pos != std::string::npos) {
    // Takes ever longer prefixes: "a/b/c" gives "a", "a/b", then "a/b/c" when no slash is left.
    // Searching from pos + 1 skips the leading slash of an absolute path.
    pos = path.find('/', pos + 1);
    const std::string part = path.substr(0, pos);
    if (part.empty()) continue;
    struct stat info {};
    // stat follows links, so a link to a folder is accepted as a parent.
    if (::stat(part.c_str(), &info) == 0) {
      if (S_ISDIR(info.st_mode)) continue;
      error.Set(FileError::Kind::NotRegular, "'" + part + "' is not a folder");
      return false;
    }
    // EEXIST is tolerated because another process may make the same folder between the stat and
    // this call.
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      error.Set(FileError::Kind::System, "'" + part + "': " + SystemText());
      return false;
    }
  }
  // The loop above sees through links, so the last part is examined separately.
  if (lastPart == Links::Refuse && KindOf(folder) == PathKind::Link) {
    error.Set(FileError::Kind::NotRegular, "'" + path + "' is a link, not a folder");
    return false;
  }
  return true;
}

}  // namespace ih
