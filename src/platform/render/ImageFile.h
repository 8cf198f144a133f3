// PNG reading and writing for textures and screenshots.
#pragma once

#include <filesystem>
#include <string>

#include "platform/render/Texture.h"

namespace ih {

// Reads a PNG as RGBA, rows from the top (a regular file, links followed); on failure returns false and
// says why in `error`.
bool LoadPng(const std::filesystem::path& path, TextureData& out, std::string& error);

// Writes RGBA pixels (rows from the top) as a PNG, as SafeFile.h writes whole files: to a fresh
// temporary name, then renamed over `path`, which must hold a regular file or nothing (a device, a FIFO
// or a link there is left as it is). A failed write never leaves a half-written image in place of an
// older one.
bool WritePng(const std::filesystem::path& path, int width, int height, const uint8_t* rgba,
              std::string& error);

}  // namespace ih
