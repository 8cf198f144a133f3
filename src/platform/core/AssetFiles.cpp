/*
 * Checks asset names and paths by their text alone, without touching the disk, and reads whole
 * files under a size limit. The checks and the reader are independent: ReadAssetFile opens the
 * path it is given, so callers must check names first.
 */
#include "platform/core/AssetFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ih {

bool IsAssetName(std::string_view name) {
  constexpr std::size_t kLongest = 200;
  if (name.empty() || name.size() > kLongest || name.front() == '/') return false;
  std::size_t start = 0;
  // Runs one step past the end so the last part is checked like the others; "a/" fails because its
  // last part is empty.
  for (std::size_t i = 0; i <= name.size(); ++i) {
    if (i == name.size() || name[i] == '/') {
      const std::string_view part = name.substr(start, i - start);
      if (part.empty() || part == "." || part == "..") return false;
      start = i + 1;
      continue;
    }
    // Unsigned, so UTF-8 bytes from 0x80 up do not count as control characters.
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (c < 0x20 || c == 0x7f || c == '\\') return false;
  }
  return true;
}

// Any ".." is refused, even in "a/../b", which would end up inside.
bool StaysInside(const std::filesystem::path& relative) {
  if (relative.empty() || relative.has_root_path()) return false;
  for (const auto& part : relative)
    if (part == "..") return false;
  return true;
}

bool ReadAssetFile(const std::filesystem::path& path, std::string& text, std::string& error,
                   std::size_t maxBytes) {
  // O_NONBLOCK: opening a FIFO must not wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = std::string("cannot be read: ") + std::strerror(errno);
    return false;
  }
  struct stat info {};
  bool ok = false;
  // Asks about the open descriptor, not the path, so the file checked is the file read even if the
  // path is replaced meanwhile.
  if (::fstat(fd, &info) != 0) {
    error = std::string("cannot be read: ") + std::strerror(errno);
  } else if (!S_ISREG(info.st_mode)) {
    error = "is not a regular file";
  } else if (static_cast<std::size_t>(info.st_size) > maxBytes) {
    error = "is larger than " + std::to_string(maxBytes >> 20) + " MiB (" + std::to_string(info.st_size) +
            " bytes)";
  } else {
    text.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    ok = true;
    // One read may return fewer bytes than asked for, so it continues until the size from fstat is
    // reached.
    while (done < text.size()) {
      const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        error = std::string("cannot be read: ") + std::strerror(errno);
        ok = false;
        break;
      }
      if (n == 0) break;  // shrank since fstat
      done += static_cast<std::size_t>(n);
    }
    text.resize(done);
  }
  ::close(fd);
  return ok;
}

}  // namespace ih
