// Textures made in code, grey so a material's colour tints them, and each tiling without a seam:
//   white, black, checker, grid, noise   plain patterns
//   particle                             a soft round dot
//   clouds                               the sky's cloud layer
//   grain                                fine mid-grey grain, a detail texture for any surface
//   sand, rock, grass, concrete          ground surfaces
//   plating                              armour plates with seams and rivets, for models
#pragma once

#include <string_view>

#include "platform/render/Texture.h"

namespace ih::TextureGenerator {

// Fills `out` with the built-in texture of that name; false when there is none.
bool Generate(std::string_view name, TextureData& out);

}  // namespace ih::TextureGenerator
