// The folder where the game keeps its saved data: the program's --data-dir when given, else
// $XDG_DATA_HOME/ironhowl, else ~/.local/share/ironhowl. Created (with its parents) when missing.
#pragma once

#include <string>
#include <string_view>

namespace ih {

class DataFolder {
 public:
  // Resolves and creates the folder; a folder that cannot be created is logged and left not Ready().
  explicit DataFolder(std::string_view overrideFolder = {});

  // Where the folder is, without touching the disk; empty when no home folder is known either.
  static std::string Resolve(std::string_view overrideFolder);

  const std::string& Path() const { return path_; }
  // The folder exists and is a folder.
  bool Ready() const { return ready_; }
  // Path of a file in the folder.
  std::string File(std::string_view name) const;

 private:
  std::string path_;
  bool ready_ = false;
};

}  // namespace ih
