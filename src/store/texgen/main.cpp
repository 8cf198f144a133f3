// ih_liverytex: paints the pictures of the hangar's liveries as PNG files.
//   ih_liverytex OUTPUT_DIR [NAME ...]     (no names: every picture)
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/ImageFile.h"
#include "store/texgen/LiveryTextures.h"

// Resolves every requested name before touching the disk, so an unknown one ends the run with
// nothing written. Returns 2 for missing arguments, 1 for a failure and 0 once all pictures are
// written.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: ih_liverytex OUTPUT_DIR [NAME ...]\n");
    return 2;
  }
  const std::filesystem::path outDir = argv[1];
  std::vector<const livery::Recipe*> wanted;
  for (int i = 2; i < argc; ++i) {
    const livery::Recipe* recipe = livery::FindRecipe(argv[i]);
    if (!recipe) {
      std::fprintf(stderr, "ih_liverytex: no recipe for a picture named '%s'\n", argv[i]);
      return 1;
    }
    wanted.push_back(recipe);
  }
  if (wanted.empty())
    for (const livery::Recipe& r : livery::Recipes()) wanted.push_back(&r);

  // With an error code the call reports failure here instead of throwing, and a directory that
  // already exists is no error.
  std::error_code ec;
  std::filesystem::create_directories(outDir, ec);
  if (ec) {
    std::fprintf(stderr, "ih_liverytex: cannot create %s: %s\n", outDir.string().c_str(),
                 ec.message().c_str());
    return 1;
  }
  // Paints and writes one picture at a time. The first failed write ends the run, and the files
  // written before it stay.
  for (const livery::Recipe* recipe : wanted) {
    const livery::Picture picture = recipe->paint();
    std::string error;
    if (!ih::WritePng(outDir / (std::string(recipe->name) + ".png"), picture.size, picture.size,
                      picture.pixels.data(), error)) {
      std::fprintf(stderr, "ih_liverytex: %s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}
