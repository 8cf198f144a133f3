// Names and reading of asset files (scenes, templates, materials, textures, state machines). A name from
// a data file or the command line is confined to its asset folder, and a file is read only when it is a
// regular file of a sane size, so bad data gets a message instead of opening files anywhere, blocking on
// a FIFO or filling memory.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace ih {

// Larger than any scene or template the game has by far; beyond it a file can only be a mistake.
constexpr std::size_t kMaxAssetFileBytes = std::size_t{16} << 20;

// Folders separated by '/', each a plain name: no absolute path, no "." or "..", no empty part, no
// backslash or control character.
bool IsAssetName(std::string_view name);
// What an asset name may be, for messages.
constexpr const char* kAssetNameRule =
    "names are relative, with '/' between folders and no '.' or '..' parts";
// True when `relative` stays inside the folder it is joined to (no root, no ".." part).
bool StaysInside(const std::filesystem::path& relative);

// The whole file (opened as SafeFile.h does, links followed), or false with `error` ("does not exist",
// "cannot be read: ...", "is not a regular file ...", "is larger than 16 MiB ...").
bool ReadAssetFile(const std::filesystem::path& path, std::string& text, std::string& error,
                   std::size_t maxBytes = kMaxAssetFileBytes);

}  // namespace ih
