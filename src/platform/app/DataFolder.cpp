/*
 * Works out where saved data, cache and state live, creates those folders and carries files over
 * from an older layout. The constructor resolves the three paths first, then creates the data
 * folder, and only if that works tries cache and state, each with its own ready flag. Files are
 * moved last, since a move needs its target folder to exist. The path getters afterwards only join
 * strings and read those flags.
 */
#include "platform/app/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/core/SafeFile.h"

namespace ih {
namespace {

namespace fs = std::filesystem;

constexpr const char* kAppFolder = "ironhowl";
constexpr const char* kNavMeshFolder = "navmesh";
constexpr const char* kOldCacheFolder = "cache";  // inside the saved-data folder

// An unset or empty HOME falls back to the user's password entry. The result is empty when neither
// gives a folder, and XdgFolder passes that emptiness on.
std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  const passwd* entry = getpwuid(getuid());
  return entry && entry->pw_dir ? entry->pw_dir : "";
}

// Normal form without a trailing separator, so File() joins cleanly.
std::string Clean(const fs::path& path) {
  // Purely textual: links are not resolved. "/a/../b/" becomes "/b/", and the loop then trims it
  // to "/b"; a lone "/" is kept.
  std::string text = path.lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

// $variable/ironhowl, else ~/<fallback>/ironhowl. The XDG rules ignore a relative value.
std::string XdgFolder(const char* variable, const char* fallback, const std::string& home) {
  const char* xdg = std::getenv(variable);
  if (xdg && xdg[0] == '/') return Clean(fs::path(xdg) / kAppFolder);
  if (home.empty()) return {};
  return Clean(fs::path(home) / fallback / kAppFolder);
}

bool Make(const std::string& folder, const char* what) {
  if (folder.empty()) return false;
  FileError error;
  if (MakeFolders(folder, error)) return true;
  LogWarning(std::string("DataFolder: cannot create the ") + what + " folder '" + folder +
             "': " + error.text);
  return false;
}

// Moves `from` to `to` when `to` is free; a file or folder that cannot be moved stays where it is.
void MoveIfFree(const fs::path& from, const fs::path& to, const char* what) {
  // rename() would silently replace an existing file, so the target must be missing. This also
  // makes a repeated run, or a source equal to its target, do nothing.
  if (KindOf(from) == PathKind::Missing || KindOf(to) != PathKind::Missing) return;
  if (std::rename(from.c_str(), to.c_str()) == 0) {
    Log(std::string("DataFolder: moved the ") + what + " from '" + from.string() + "' to '" + to.string() +
        "'");
    return;
  }
  Log(std::string("DataFolder: the ") + what + " of an earlier build stays at '" + from.string() +
      "' (it cannot be moved to '" + to.string() + "': " + std::strerror(errno) + ")");
}

}  // namespace

DataFolder::Places DataFolder::Resolve(std::string_view overrideFolder) {
  if (!overrideFolder.empty()) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(fs::path(overrideFolder), ec);
    const std::string folder = Clean(ec ? fs::path(overrideFolder) : absolute);
    // With "/tmp/x" this gives data and state "/tmp/x" and cache "/tmp/x/cache".
    return {folder, Clean(fs::path(folder) / kOldCacheFolder), folder};
  }
  const std::string home = HomeFolder();
  return {XdgFolder("XDG_DATA_HOME", ".local/share", home), XdgFolder("XDG_CACHE_HOME", ".cache", home),
          XdgFolder("XDG_STATE_HOME", ".local/state", home)};
}

DataFolder::DataFolder(std::string_view overrideFolder) : places_(Resolve(overrideFolder)) {
  if (places_.data.empty()) {
    LogError("DataFolder: no data folder: neither XDG_DATA_HOME nor a home folder is set");
    return;
  }
  FileError error;
  ready_ = MakeFolders(places_.data, error);
  if (!ready_) {
    LogError("DataFolder: cannot create the data folder '" + places_.data + "': " + error.text);
    return;
  }
  // A path equal to the data folder was already created above. A failure on either line only
  // clears that flag and leaves the data folder usable.
  cacheReady_ = places_.cache == places_.data || Make(places_.cache, "cache");
  stateReady_ = places_.state == places_.data || Make(places_.state, "state");
  // An override keeps the log and the cache inside the data folder, as the old layout did, so
  // nothing has to move.
  if (overrideFolder.empty()) MoveFromOldPlaces();
}

void DataFolder::MoveFromOldPlaces() const {
  const fs::path data(places_.data);
  if (stateReady_) {
    MoveIfFree(data / kLogFileName, fs::path(places_.state) / kLogFileName, "log");
    MoveIfFree(data / (std::string(kLogFileName) + ".1"),
               fs::path(places_.state) / (std::string(kLogFileName) + ".1"), "previous log");
  }
  if (cacheReady_) {
    MoveIfFree(data / kOldCacheFolder / kNavMeshFolder, fs::path(places_.cache) / kNavMeshFolder,
               "navigation-mesh cache");
    ::rmdir((data / kOldCacheFolder).c_str());  // only when nothing else is left in it
  }
}

std::string DataFolder::File(std::string_view name) const {
  return places_.data + "/" + std::string(name);
}

std::string DataFolder::NavMeshCacheFolder() const {
  return cacheReady_ ? places_.cache + "/" + kNavMeshFolder : std::string();
}

std::string DataFolder::LogFile() const {
  return stateReady_ ? places_.state + "/" + kLogFileName : std::string();
}

}  // namespace ih
