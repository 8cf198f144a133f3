/*
 * Moves RGBA images between PNG files and memory, with stb doing the coding and SafeFile the disk
 * access. Both directions pass through a byte string holding the whole file, so an image that
 * fails to encode never touches the disk.
 */
#include "platform/render/ImageFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <climits>
#include <string>

#include "platform/core/SafeFile.h"

namespace ih {
namespace {

// Larger than any texture the game has by far.
constexpr std::size_t kMaxImageFileBytes = std::size_t{64} << 20;

// The encoder may call this several times for one image, so each piece is added to the end.
void Append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

bool LoadPng(const std::filesystem::path& path, TextureData& out, std::string& error) {
  std::string bytes;
  FileError problem;
  if (!ReadFile(path, bytes, problem, kMaxImageFileBytes, Links::Follow)) {
    error = problem.text;
    return false;
  }
  int width = 0, height = 0, channels = 0;
  // The size fits an int because ReadFile was given the 64 MiB limit. The final 4 asks for RGBA
  // whatever the file holds.
  stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                        static_cast<int>(bytes.size()), &width, &height, &channels, 4);
  if (!data) {
    const char* reason = stbi_failure_reason();
    error = reason ? reason : "unreadable image";
    return false;
  }
  out.width = width;
  out.height = height;
  out.pixels.assign(data, data + static_cast<size_t>(width) * height * 4);
  stbi_image_free(data);
  return true;
}

bool WritePng(const std::filesystem::path& path, int width, int height, const uint8_t* rgba,
              std::string& error) {
  // The width limit keeps the row stride, width * 4, from overflowing an int.
  if (width <= 0 || height <= 0 || !rgba || width > INT_MAX / 4) {
    error = "empty image";
    return false;
  }
  std::string png;
  if (!stbi_write_png_to_func(Append, &png, width, height, 4, rgba, width * 4)) {
    error = "cannot encode the image";
    return false;
  }
  FileError problem;
  if (!WriteWholeFile(path, png, problem, NewFile::Durability::Unflushed, NewFile::Access::Readable)) {
    error = path.string() + " " + problem.text;
    return false;
  }
  return true;
}

}  // namespace ih
