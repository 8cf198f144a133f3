/*
 * Moves RGBA pixels between image files and memory through the stb libraries, reporting failure as
 * false plus a message.
 */
#include "platform/render/ImageFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>
#include <system_error>

namespace ih {

bool LoadPng(const std::filesystem::path& path, TextureData& out, std::string& error) {
  int width = 0, height = 0, channels = 0;
  // The final 4 makes stb deliver four channels whatever the file holds, so `channels`, the file's
  // own count, plays no part in the size below.
  stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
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
  if (width <= 0 || height <= 0 || !rgba) {
    error = "empty image";
    return false;
  }
  // The suffix is appended, so "a.png" goes through "a.png.tmp" in the same directory, which keeps
  // the rename within one directory.
  std::filesystem::path temp = path;
  temp += ".tmp";
  if (!stbi_write_png(temp.c_str(), width, height, 4, rgba, width * 4)) {
    error = "cannot write " + temp.string();
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    error = "cannot replace " + path.string() + ": " + ec.message();
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace ih
