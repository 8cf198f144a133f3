// The one way the game opens files: saved data, the cache, the log, assets, input scripts, screenshots.
//
// A file is used only when it is a regular file: a FIFO never blocks the game (every open is
// non-blocking until the file is known to be regular), and a device or folder is refused. A link at the
// file's own name is refused too, unless the caller follows links (assets and files named on the
// command line may be links; files of the data, cache and state folders may not). New files are made
// owner-only. A file written whole goes to a fresh name made exclusively beside it and then replaces the
// old one in one rename, so nothing placed at a predictable name is ever written through, and the rename
// replaces only a regular file (or nothing).
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ih {

enum class Links { Refuse, Follow };

// Why a file could not be used: a kind for callers to act on, and a text for messages.
struct FileError {
  enum class Kind { None, Missing, Exists, NotRegular, TooLarge, System };
  Kind kind = Kind::None;
  std::string text;  // e.g. "is not a regular file", "cannot be read: Permission denied"

  explicit operator bool() const { return kind != Kind::None; }
  void Set(Kind k, std::string what) {
    kind = k;
    text = std::move(what);
  }
};

// An open file descriptor, closed when the handle goes.
class FileHandle {
 public:
  FileHandle() = default;
  explicit FileHandle(int fd) : fd_(fd) {}
  ~FileHandle();
  FileHandle(FileHandle&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FileHandle& operator=(FileHandle&& other) noexcept;
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  int fd() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }

  // Each false leaves the reason in errno.
  bool WriteAll(const void* data, std::size_t size);
  bool WriteAll(std::string_view bytes) { return WriteAll(bytes.data(), bytes.size()); }
  bool Sync();
  // Closes now, reporting an error that a late write failure may surface only here.
  bool Close();
  // The file's size in bytes, or -1.
  int64_t Size() const;
  // The rest of the file, refused (TooLarge) when the file is larger than `maxBytes`.
  bool ReadAll(std::string& bytes, std::size_t maxBytes, FileError& error);

 private:
  int fd_ = -1;
};

// What stands at a path; a link there is not followed.
enum class PathKind { Missing, RegularFile, Folder, Link, Other };
PathKind KindOf(const std::filesystem::path& path);
// "a link", "a FIFO", "a folder", ... for messages.
std::string DescribeKind(const std::filesystem::path& path);

// An existing regular file, for reading.
FileHandle OpenForReading(const std::filesystem::path& path, Links links, FileError& error);
// The whole of a regular file of at most `maxBytes`.
bool ReadFile(const std::filesystem::path& path, std::string& bytes, FileError& error, std::size_t maxBytes,
              Links links = Links::Refuse);
// A regular file for appending, made owner-only (an existing one is made owner-only too).
FileHandle OpenForAppending(const std::filesystem::path& path, FileError& error);
// A new, empty, owner-only file; refused (Exists) when anything, a link included, stands at `path`.
FileHandle CreateNewFile(const std::filesystem::path& path, FileError& error);

// A file written whole under a fresh name beside its final path ("<name>.tmp-" and a unique ending),
// which Commit moves to the final path. Removed when dropped before Commit.
class NewFile {
 public:
  enum class Access { OwnerOnly, Readable };     // 0600, or 0644 (a screenshot is the player's to share)
  enum class Durability { Flushed, Unflushed };  // Flushed: on disk, rename included, when Commit returns

  static std::optional<NewFile> Create(const std::filesystem::path& finalPath, FileError& error,
                                       Access access = Access::OwnerOnly);
  ~NewFile();
  NewFile(NewFile&& other) noexcept;
  NewFile& operator=(NewFile&&) = delete;
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  FileHandle& handle() { return handle_; }
  const std::filesystem::path& temporaryPath() const { return temporary_; }
  // Closes the file and renames it over the final path, which must hold a regular file or nothing.
  // On false (with `error`) the temporary file is gone and the final path is as it was.
  bool Commit(FileError& error, Durability durability);

  // The start of every temporary name for `finalPath`, for removing those a crash left behind.
  static std::string TemporaryPrefix(const std::filesystem::path& finalPath);

 private:
  NewFile(std::filesystem::path finalPath, std::filesystem::path temporary, FileHandle handle)
      : final_(std::move(finalPath)), temporary_(std::move(temporary)), handle_(std::move(handle)) {}
  void Discard();

  std::filesystem::path final_;
  std::filesystem::path temporary_;
  FileHandle handle_;
};

// Writes `bytes` to `path` through a NewFile.
bool WriteWholeFile(const std::filesystem::path& path, std::string_view bytes, FileError& error,
                    NewFile::Durability durability, NewFile::Access access = NewFile::Access::OwnerOnly);

// "<stem>-<local time>", with "-1", "-2", ... added while `taken` says the name is in use: a name for a
// copy kept aside that no earlier copy has.
std::string UnusedTimestampedName(const std::string& stem,
                                  const std::function<bool(const std::string&)>& taken);

// Flushes a folder's entries (a rename in it) to disk.
bool SyncFolder(const std::filesystem::path& folder);
// Removes the entries of `folder` whose names start with `prefix` (a crash's temporary files); a link among
// them is removed itself, never followed.
void RemoveEntriesStartingWith(const std::filesystem::path& folder, std::string_view prefix);
// Makes `folder` and its missing parents (new ones owner-only). False with `error` when something that is
// not a folder stands in the way, or when the folder itself is a link and links are refused.
bool MakeFolders(const std::filesystem::path& folder, FileError& error, Links lastPart = Links::Follow);

}  // namespace ih
