/*
 * Settles on the asset folders for a run by trying up to three sources in turn. The first source
 * present decides: a set variable or a list file that proves bad ends the search instead of
 * falling through. Each source becomes a list of paths, which FromList checks and splits into main
 * and extra folders. The error text is begun before the search, so it is filled in even on success
 * and callers must test the returned optional.
 */
#include "AssetFolders.h"

#include <SDL.h>

#include <cstdlib>
#include <sstream>
#include <string_view>

#include "platform/core/SafeFile.h"

namespace ih {
namespace {

namespace fs = std::filesystem;

constexpr const char* kListFile = "ironhowl-assets.txt";

bool HoldsScenes(const fs::path& folder) {
  std::error_code ec;
  return fs::is_regular_file(folder / "scenes" / "build.json", ec);
}

fs::path ProgramFolder() {
  char* base = SDL_GetBasePath();
  if (!base) return {};
  fs::path folder(base);
  SDL_free(base);
  return folder;
}

// Only the first folder is checked; the extras are accepted even if they do not exist. A refusal
// appends its line to `error` and keeps the text already there.
std::optional<AssetFolders> FromList(std::vector<fs::path> folders, std::string source, std::string& error) {
  if (folders.empty() || !HoldsScenes(folders.front())) {
    error += "\n  " + source + ": " +
             (folders.empty() ? std::string("names no folder")
                              : folders.front().string() + " holds no scenes/build.json");
    return std::nullopt;
  }
  AssetFolders found;
  found.main = folders.front();
  found.extra.assign(folders.begin() + 1, folders.end());
  found.source = std::move(source);
  return found;
}

// Empty pieces are dropped: "a::b:" gives a and b, and ":" alone gives an empty list, which
// FromList refuses.
std::vector<fs::path> SplitFolders(std::string_view text) {
  std::vector<fs::path> folders;
  while (!text.empty()) {
    const size_t end = text.find(':');
    if (const std::string_view one = text.substr(0, end); !one.empty()) folders.emplace_back(one);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return folders;
}

// A failed read gives an empty list, reported as naming no folder. Lines are kept exactly, spaces
// included.
std::vector<fs::path> ReadList(const fs::path& file) {
  constexpr std::size_t kMaxListBytes = 64 << 10;
  std::string text;
  FileError error;
  if (!ReadFile(file, text, error, kMaxListBytes, Links::Follow)) return {};
  std::vector<fs::path> folders;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && line.front() != '#') folders.emplace_back(line);
  return folders;
}

}  // namespace

std::optional<AssetFolders> FindAssetFolders(std::string& error) {
  error = "cannot find the game's assets; looked at:";
  if (const char* env = std::getenv("IRONHOWL_ASSETS"); env && *env)
    return FromList(SplitFolders(env), "IRONHOWL_ASSETS", error);

  const fs::path program = ProgramFolder();
  if (program.empty()) {
    error += "\n  the program's own folder, which SDL cannot tell (" + std::string(SDL_GetError()) +
             "); set IRONHOWL_ASSETS";
    return std::nullopt;
  }
  std::error_code ec;
  if (const fs::path list = program / kListFile; fs::is_regular_file(list, ec))
    return FromList(ReadList(list), list.string(), error);
  const fs::path installed = (program / IH_INSTALLED_ASSETS).lexically_normal();
  if (auto found = FromList({installed}, "the installation", error)) return found;
  error += "\n  set IRONHOWL_ASSETS to the assets folder";
  return std::nullopt;
}

}  // namespace ih
