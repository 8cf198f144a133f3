// The interface's faces, DejaVu Sans regular and bold found through fontconfig, baked into Dear ImGui's
// font atlas at a few pixel sizes fit for touch screens. Only the sizes text asks for are baked: a size
// first asked for is drawn scaled from the nearest baked one for that frame and baked before the next.
// Without the font files the built-in font stands in (said once).
#pragma once

#include <array>
#include <string>

struct ImFont;
struct ImFontAtlas;

namespace ih {

class UIFonts {
 public:
  static constexpr std::array<float, 4> kSizes{18, 28, 40, 64};

  static constexpr const char* kFamily = "DejaVu Sans";

  // Finds the font files of `family` and bakes its smallest regular size, so the atlas is never empty.
  void Build(ImFontAtlas& atlas, const char* family = kFamily);
  // The face for text of `pixelSize`; a size not baked yet is noted for the next Rebuild.
  ImFont* Pick(float pixelSize, bool bold);
  // Bakes the atlas anew when text asked for sizes it lacks; true when it did (its texture must be
  // uploaded again). Call between frames only.
  bool Rebuild(ImFontAtlas& atlas);

  // The files found for the regular and bold faces; empty when fontconfig knows none.
  const std::string& regularFile() const { return files_[0]; }
  const std::string& boldFile() const { return files_[1]; }
  int bakedCount() const;

 private:
  using Faces = std::array<ImFont*, kSizes.size()>;
  void Bake(ImFontAtlas& atlas);

  std::array<std::string, 2> files_;  // regular, bold
  std::array<Faces, 2> faces_{};      // baked faces by weight and size; null where not baked
  std::array<std::array<bool, kSizes.size()>, 2> wanted_{};
  bool missing_ = false;  // text asked for a face that is not baked
};

}  // namespace ih
