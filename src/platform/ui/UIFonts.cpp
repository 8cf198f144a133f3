#include "platform/ui/UIFonts.h"

#include <fontconfig/fontconfig.h>
#include <imgui.h>

#include <memory>

#include "platform/core/Log.h"

namespace ih {
namespace {

// Latin with its supplement, typographic punctuation, the euro sign, arrows and marks used by controls.
constexpr ImWchar kGlyphRanges[] = {
    0x0020, 0x00FF, 0x0100, 0x017F, 0x2013, 0x2026, 0x20AC, 0x20AC,
    0x2190, 0x2193, 0x2605, 0x2606, 0x2713, 0x2717, 0,
};

struct PatternFree {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternFree>;

// The file of the family's face of that weight, or empty when fontconfig has no such family (its best
// match would be some other font, whose glyphs and widths the interface is not laid out for).
std::string FindFace(const char* familyName, bool bold) {
  FcConfig* config = FcConfigGetCurrent();
  if (!config) return {};
  Pattern pattern(FcPatternCreate());
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(familyName));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  Pattern match(FcFontMatch(config, pattern.get(), &result));
  if (!match) return {};
  FcChar8* family = nullptr;
  FcChar8* file = nullptr;
  if (FcPatternGetString(match.get(), FC_FAMILY, 0, &family) != FcResultMatch ||
      FcStrCmpIgnoreCase(family, reinterpret_cast<const FcChar8*>(familyName)) != 0 ||
      FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch)
    return {};
  return reinterpret_cast<const char*>(file);
}

size_t SizeIndex(float pixelSize) {
  for (size_t i = 0; i < UIFonts::kSizes.size(); ++i)
    if (UIFonts::kSizes[i] >= pixelSize * 0.9f) return i;
  return UIFonts::kSizes.size() - 1;
}

}  // namespace

void UIFonts::Build(ImFontAtlas& atlas, const char* family) {
  if (!FcInit()) Log("Interface: fontconfig did not start; text uses the built-in font");
  for (size_t weight = 0; weight < 2; ++weight) files_[weight] = FindFace(family, weight == 1);
  if (files_[0].empty() || files_[1].empty())
    Log(std::string("Interface: no ") + family + (files_[0].empty() ? "" : " Bold") +
        " font found through fontconfig (Debian package fonts-dejavu-core); text uses the built-in font");
  wanted_[0][0] = true;
  Bake(atlas);
}

void UIFonts::Bake(ImFontAtlas& atlas) {
  atlas.Clear();
  faces_ = {};
  for (size_t weight = 0; weight < 2; ++weight)
    for (size_t i = 0; i < kSizes.size(); ++i) {
      if (!wanted_[weight][i]) continue;
      ImFontConfig config;
      config.OversampleH = 2;
      config.OversampleV = 1;
      config.SizePixels = kSizes[i];
      const std::string& file = files_[weight];
      ImFont* font =
          file.empty() ? nullptr : atlas.AddFontFromFileTTF(file.c_str(), kSizes[i], &config, kGlyphRanges);
      faces_[weight][i] = font ? font : atlas.AddFontDefault(&config);
    }
  if (!atlas.Build()) Log("Interface: the font atlas could not be built");
  missing_ = false;
}

ImFont* UIFonts::Pick(float pixelSize, bool bold) {
  const size_t weight = bold ? 1 : 0;
  const size_t wanted = SizeIndex(pixelSize);
  if (ImFont* font = faces_[weight][wanted]) return font;
  wanted_[weight][wanted] = true;
  missing_ = true;
  // Until the next bake: the nearest baked size, of this weight if there is one.
  ImFont* nearest = nullptr;
  size_t best = kSizes.size();
  for (size_t w : {weight, 1 - weight}) {
    for (size_t i = 0; i < kSizes.size(); ++i) {
      const size_t distance = i > wanted ? i - wanted : wanted - i;
      if (faces_[w][i] && distance < best) {
        best = distance;
        nearest = faces_[w][i];
      }
    }
    if (nearest) return nearest;
  }
  return nearest;
}

bool UIFonts::Rebuild(ImFontAtlas& atlas) {
  if (!missing_) return false;
  Bake(atlas);
  return true;
}

int UIFonts::bakedCount() const {
  int count = 0;
  for (const Faces& faces : faces_)
    for (const ImFont* font : faces) count += font != nullptr;
  return count;
}

}  // namespace ih
