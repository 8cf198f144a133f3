// An RGBA image with 8 bits per channel, rows from the top, as the renderer and the interface use it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ih {

struct TextureData {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4 bytes
  bool smooth = true;           // linear filtering with mipmaps; false keeps hard pixel edges
};

}  // namespace ih
