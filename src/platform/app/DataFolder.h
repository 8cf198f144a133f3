// The folders where the game keeps its files, by the XDG rules:
//   saved data  $XDG_DATA_HOME/ironhowl   (~/.local/share/ironhowl)   the database, the save file
//   cache       $XDG_CACHE_HOME/ironhowl  (~/.cache/ironhowl)         baked navigation meshes
//   state       $XDG_STATE_HOME/ironhowl  (~/.local/state/ironhowl)   the log
// The program's --data-dir puts all three under the one folder it names (the cache in its "cache"
// folder). Folders are created (with their parents, owner-only) when missing.
//
// Earlier builds kept the log and the cache in the saved-data folder. Found there, each is moved to its
// new place when that place has none yet; otherwise (or when it cannot be moved) it is left where it is.
#pragma once

#include <string>
#include <string_view>

namespace ih {

class DataFolder {
 public:
  static constexpr const char* kLogFileName = "ironhowl.log";

  struct Places {
    std::string data, cache, state;  // all empty when no home folder is known either
  };

  // Resolves and creates the folders; a saved-data folder that cannot be created is logged and left not
  // Ready(). A cache or state folder that cannot be made only keeps that kind of file from being kept.
  explicit DataFolder(std::string_view overrideFolder = {});

  // Where the folders are, without touching the disk.
  static Places Resolve(std::string_view overrideFolder);

  const std::string& Path() const { return places_.data; }
  // The saved-data folder exists and is a folder.
  bool Ready() const { return ready_; }
  // Path of a file in the saved-data folder.
  std::string File(std::string_view name) const;

  // The folder of baked navigation meshes; empty when there is no cache folder.
  std::string NavMeshCacheFolder() const;
  // The log file; empty when there is no state folder.
  std::string LogFile() const;

 private:
  void MoveFromOldPlaces() const;

  Places places_;
  bool ready_ = false;
  bool cacheReady_ = false;
  bool stateReady_ = false;
};

}  // namespace ih
