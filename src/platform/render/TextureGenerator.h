// Textures made in code: "white", "black", "checker", "grid", "noise" and "particle" (a soft round dot).
#pragma once

#include <string_view>

#include "platform/render/Texture.h"

namespace ih::TextureGenerator {

// Fills `out` with the built-in texture of that name; false when there is none.
bool Generate(std::string_view name, TextureData& out);

}  // namespace ih::TextureGenerator
