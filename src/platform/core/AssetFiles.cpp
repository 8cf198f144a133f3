/*
 * Checks, on the text alone, that a name or path cannot climb out of the folder it is joined to,
 * and a size-limited read that runs neither check itself.
 */
#include "platform/core/AssetFiles.h"

#include "platform/core/SafeFile.h"

namespace ih {

bool IsAssetName(std::string_view name) {
  constexpr std::size_t kLongest = 200;
  if (name.empty() || name.size() > kLongest || name.front() == '/') return false;
  std::size_t start = 0;
  // Runs one step past the end so that the last part is checked too: "a/" leaves an empty part at
  // i == 2 and is refused.
  for (std::size_t i = 0; i <= name.size(); ++i) {
    if (i == name.size() || name[i] == '/') {
      const std::string_view part = name.substr(start, i - start);
      if (part.empty() || part == "." || part == "..") return false;
      start = i + 1;
      continue;
    }
    // Unsigned, since UTF-8 bytes from 0x80 up may be negative as plain char and would pass for
    // control characters.
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (c < 0x20 || c == 0x7f || c == '\\') return false;
  }
  return true;
}

bool StaysInside(const std::filesystem::path& relative) {
  if (relative.empty() || relative.has_root_path()) return false;
  for (const auto& part : relative)
    if (part == "..") return false;
  return true;
}

bool ReadAssetFile(const std::filesystem::path& path, std::string& text, std::string& error,
                   std::size_t maxBytes) {
  // Assets may be links (an installation may link them in from elsewhere); FIFOs and devices are refused.
  FileError problem;
  if (ReadFile(path, text, problem, maxBytes, Links::Follow)) return true;
  error = problem.text;
  return false;
}

}  // namespace ih
