// A fresh folder for save files, removed with its contents at the end, and raw file helpers.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// Owns one folder on disk for as long as the object lives. Declare it before whatever uses its
// path, so that it is destroyed last.
class LevelDataTestFolder {
 public:
  LevelDataTestFolder() {
    // mkdtemp overwrites the six X characters in place, hence a writable string and not a literal.
    std::string pattern = (std::filesystem::temp_directory_path() / "ih-leveldata-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~LevelDataTestFolder() {
    // With an error code remove_all reports failure without throwing, which a destructor must not
    // do.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  // A copy would delete the folder while the first object still uses it.
  LevelDataTestFolder(const LevelDataTestFolder&) = delete;
  LevelDataTestFolder& operator=(const LevelDataTestFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path File(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  // The unnamed stream is closed at the end of this statement, so the bytes can be read as soon as
  // the function returns.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives an empty string.
  return std::string(std::istreambuf_iterator<char>(in), {});
}
