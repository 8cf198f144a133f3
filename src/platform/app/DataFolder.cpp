/*
 * Works out the path of the data folder from the override, the environment or the user database,
 * then creates it. Resolve only computes the path; the constructor calls it, runs MakeFolders on
 * the result and keeps the outcome in ready_. File joins text and does not look at ready_, so
 * callers check Ready() themselves.
 */
#include "platform/app/DataFolder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/core/Log.h"

namespace ih {
namespace {

constexpr const char* kAppFolder = "ironhowl";

std::string HomeFolder() {
  // An empty HOME counts as unset, and the password database is asked instead.
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  const passwd* entry = getpwuid(getuid());
  return entry && entry->pw_dir ? entry->pw_dir : "";
}

// mkdir -p with owner-only access for the folders it makes (the data is the player's own).
bool MakeFolders(const std::string& path, std::string* reason) {
  // Each pass takes a longer prefix: "/home/a/b" gives "/home", "/home/a", then the whole path
  // when find returns npos. Starting at pos + 1 skips the leading slash.
  std::size_t pos = 0;
  while (pos != std::string::npos) {
    pos = path.find('/', pos + 1);
    std::string part = path.substr(0, pos);
    if (part.empty()) continue;
    struct stat st;
    if (::stat(part.c_str(), &st) == 0) {
      if (S_ISDIR(st.st_mode)) continue;
      *reason = "'" + part + "' is not a folder";
      return false;
    }
    // EEXIST is accepted because another process may make the folder between stat and mkdir.
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      *reason = "'" + part + "': " + std::strerror(errno);
      return false;
    }
  }
  return true;
}

// Normal form without a trailing separator, so File() joins cleanly.
std::string Clean(const std::filesystem::path& path) {
  // "/data/x/" becomes "/data/x"; the size test keeps "/" itself.
  std::string text = path.lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

}  // namespace

std::string DataFolder::Resolve(std::string_view overrideFolder) {
  namespace fs = std::filesystem;
  if (!overrideFolder.empty()) {
    std::error_code ec;
    // A relative override is tied to the current folder now, so a later change of working
    // directory does not move it.
    fs::path absolute = fs::absolute(fs::path(overrideFolder), ec);
    return Clean(ec ? fs::path(overrideFolder) : absolute);
  }
  // The XDG rules ignore a relative XDG_DATA_HOME.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return Clean(fs::path(xdg) / kAppFolder);
  std::string home = HomeFolder();
  if (home.empty()) return {};
  return Clean(fs::path(home) / ".local" / "share" / kAppFolder);
}

DataFolder::DataFolder(std::string_view overrideFolder) : path_(Resolve(overrideFolder)) {
  if (path_.empty()) {
    Log("DataFolder: no data folder: neither XDG_DATA_HOME nor a home folder is set");
    return;
  }
  std::string reason;
  ready_ = MakeFolders(path_, &reason);
  if (!ready_) Log("DataFolder: cannot create the data folder '" + path_ + "': " + reason);
}

std::string DataFolder::File(std::string_view name) const {
  return path_ + "/" + std::string(name);
}

}  // namespace ih
