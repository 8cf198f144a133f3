// DejaVu Sans (regular and bold) baked into Dear ImGui's font atlas at a few pixel sizes fit for touch
// screens, multiplied by the screen's density (its size against the 1280x720 canvas reference), so text
// stays sharp on large screens; text of any size is drawn from the nearest baked size at or above it,
// scaled. The largest sizes hold the printable ASCII letters and the symbols controls use; text with
// other letters is drawn from the largest size that has them all.
#pragma once

#include <array>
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

  // 1, 1.5, 2 ... (up to kMaxDensity): the canvas scale of the screen, rounded up to halves so that a
  // window resized a little does not rebuild the fonts.
  static float DensityFor(Vec2 screenPixels);

  // Adds the faces at `density` to an empty `atlas`; a missing font file is logged and the built-in font
  // stands in.
  void Build(ImFontAtlas& atlas, float density);
  float density() const { return density_; }
  // The face to draw `text` with at `pixelSize`.
  ImFont* Pick(float pixelSize, bool bold, std::string_view text) const;

 private:
  using Faces = std::array<ImFont*, kSizes.size()>;
  void AddFace(ImFontAtlas& atlas, const char* file, Faces& out) const;

  Faces regular_{};
  Faces bold_{};
  float density_ = 0;
};

}  // namespace ih
