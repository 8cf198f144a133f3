// The interface's faces, DejaVu Sans regular and bold found through fontconfig, baked into Dear ImGui's
// font atlas at a few pixel sizes fit for touch screens, multiplied by the screen's density (its size
// against the 1280x720 canvas reference) so text stays sharp on large screens. Only the sizes text asks
// for are baked: a size first asked for is drawn scaled from the nearest baked one for that frame and baked
// before the next. The largest sizes hold the printable ASCII letters and the symbols controls use; text
// with other letters is drawn from the largest size that has them all. Without the font files the built-in
// font stands in (said once).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

struct ImFont;
struct ImFontAtlas;

namespace ih {

class UIFonts {
 public:
  // At density 1.
  static constexpr std::array<float, 4> kSizes{18, 28, 40, 64};
  // Baked sizes above this many pixels hold the short letter set (they would fill a huge atlas).
  static constexpr float kFullSetLimit = 96;
  static constexpr float kMaxDensity = 4;
  static constexpr const char* kFamily = "DejaVu Sans";

  // 1, 1.5, 2 ... (up to kMaxDensity): the canvas scale of the screen, rounded up to halves so that a
  // window resized a little does not rebuild the fonts.
  static float DensityFor(Vec2 screenPixels);

  // Finds the font files of `family` (once) and bakes its smallest regular size at `density`, so the atlas
  // is never empty; the sizes asked for at an earlier density are baked again at the new one.
  void Build(ImFontAtlas& atlas, float density, const char* family = kFamily);
  float density() const { return density_; }
  // The face to draw `text` with at `pixelSize`; a size not baked yet is noted for the next Rebuild.
  ImFont* Pick(float pixelSize, bool bold, std::string_view text);
  // Bakes the atlas anew when text asked for sizes it lacks; true when it did (its texture must be
  // uploaded again). Call between frames only.
  bool Rebuild(ImFontAtlas& atlas);

  // The files found for the regular and bold faces; empty when fontconfig knows none.
  const std::string& regularFile() const { return files_[0]; }
  const std::string& boldFile() const { return files_[1]; }
  int bakedCount() const;

 private:
  using Faces = std::array<ImFont*, kSizes.size()>;
  void FindFiles(const char* family);
  void Bake(ImFontAtlas& atlas);
  size_t SizeIndex(float pixelSize) const;
  // The face of that weight and size, or (noting it as wanted) the nearest baked one.
  ImFont* Face(size_t weight, size_t size);

  std::array<std::string, 2> files_;     // regular, bold
  std::array<std::string, 2> faceData_;  // their bytes, read once
  bool filesSearched_ = false;
  std::array<Faces, 2> faces_{};  // baked faces by weight and size; null where not baked
  std::array<std::array<bool, kSizes.size()>, 2> wanted_{};
  bool missing_ = false;  // text asked for a face that is not baked
  float density_ = 0;
};

}  // namespace ih
