// The pictures of the hangar's paint jobs and pilot skins, painted in code: camouflage (woodland, desert,
// arctic pixels), hazard stripes, brushed chrome, carbon weave and a racing stripe. Each tiles seamlessly
// and comes out the same on every build.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace livery {

struct Picture {
  int size = 0;                 // width and height
  std::vector<uint8_t> pixels;  // RGBA, rows from the top
};

struct Recipe {
  const char* name;  // the texture's name: assets/textures/NAME.png
  Picture (*paint)();
};

std::span<const Recipe> Recipes();
const Recipe* FindRecipe(std::string_view name);

}  // namespace livery
