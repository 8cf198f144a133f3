// DejaVu Sans (regular and bold) baked into Dear ImGui's font atlas at a few pixel sizes fit for touch
// screens; text of any size is drawn from the nearest baked size at or above it, scaled.
#pragma once

#include <array>

struct ImFont;
struct ImFontAtlas;

namespace ih {

class UIFonts {
 public:
  static constexpr std::array<float, 4> kSizes{18, 28, 40, 64};

  // Adds the faces to `atlas`; a missing font file is logged and the built-in font stands in.
  void Build(ImFontAtlas& atlas);
  ImFont* Pick(float pixelSize, bool bold) const;

 private:
  std::array<ImFont*, kSizes.size()> regular_{};
  std::array<ImFont*, kSizes.size()> bold_{};
};

}  // namespace ih
