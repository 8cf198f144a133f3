// Where the program finds its assets, relative to itself, so that an installed game runs from any
// working directory and no build folder is compiled in. In this order:
//   1. $IRONHOWL_ASSETS: one folder, or several separated by ':' (the first one holds scenes/).
//   2. A development build: the folders listed, one a line, in "ironhowl-assets.txt" beside the program,
//      which the build writes (the source tree's assets, then the generated sounds).
//   3. An installed game: the assets folder of the installation, IH_INSTALLED_ASSETS relative to the
//      program's folder (../share/ironhowl/assets).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ih {

struct AssetFolders {
  std::filesystem::path main;  // holds scenes/build.json
  std::vector<std::filesystem::path> extra;
  std::string source;  // how they were found, for the log
};

// The folders, or nothing with the places looked at in `error`.
std::optional<AssetFolders> FindAssetFolders(std::string& error);

}  // namespace ih
