// ih_sfxgen: writes the game's synthesized sounds as 16-bit mono WAV files at 44.1 kHz.
//   ih_sfxgen OUTPUT_DIR [NAME ...]     (no names: every sound)
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/sfxgen/Sounds.h"
#include "platform/audio/sfxgen/WavWriter.h"

// Looks up every requested name before touching the disk, so an unknown one ends the run with
// nothing written. Wrong usage returns 2, other failures 1.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: ih_sfxgen OUTPUT_DIR [NAME ...]\n");
    return 2;
  }
  const std::filesystem::path outDir = argv[1];
  // Pointers into the static recipe table; a name given twice is rendered twice.
  std::vector<const sfx::Recipe*> wanted;
  for (int i = 2; i < argc; ++i) {
    const sfx::Recipe* recipe = sfx::FindRecipe(argv[i]);
    if (!recipe) {
      std::fprintf(stderr, "ih_sfxgen: no recipe for a sound named '%s'\n", argv[i]);
      return 1;
    }
    wanted.push_back(recipe);
  }
  if (wanted.empty())
    for (const sfx::Recipe& r : sfx::Recipes()) wanted.push_back(&r);

  std::error_code ec;
  // The error code is checked, not the result, which is also false when the folder already exists.
  std::filesystem::create_directories(outDir, ec);
  if (ec) {
    std::fprintf(stderr, "ih_sfxgen: cannot create %s: %s\n", outDir.string().c_str(), ec.message().c_str());
    return 1;
  }
  // Clips are written one by one; the first failure stops the run and leaves the earlier clips in
  // place.
  for (const sfx::Recipe* recipe : wanted) {
    const sfx::Buffer samples = recipe->make();
    std::string error;
    if (!ih::WriteWav16(outDir / (std::string(recipe->name) + ".wav"), samples, sfx::kRate, &error)) {
      std::fprintf(stderr, "ih_sfxgen: %s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}
