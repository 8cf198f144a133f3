// How the render libraries find asset files (assets/materials/NAME.json, assets/textures/NAME.png):
// a relative path in, the file found in the asset folders out (empty when absent).
#pragma once

#include <filesystem>
#include <functional>

namespace ih {

using AssetFinder = std::function<std::filesystem::path(const std::filesystem::path& relative)>;

}  // namespace ih
