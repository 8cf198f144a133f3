#include "platform/ui/UIFonts.h"

#include <fontconfig/fontconfig.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/Log.h"
#include "platform/core/SafeFile.h"

namespace ih {
namespace {

// Latin with its supplement, typographic punctuation, the euro sign, arrows and marks used by controls.
// Far larger than any face of a desktop's fonts.
constexpr std::size_t kMaxFontFileBytes = std::size_t{64} << 20;

constexpr ImWchar kFullSet[] = {
    0x0020, 0x00FF, 0x0100, 0x017F, 0x2013, 0x2026, 0x20AC, 0x20AC,
    0x2190, 0x2193, 0x2605, 0x2606, 0x2713, 0x2717, 0,
};
// Printable ASCII and the same punctuation and marks.
constexpr ImWchar kShortSet[] = {
    0x0020, 0x007E, 0x00D7, 0x00D7, 0x2013, 0x2026, 0x2190, 0x2193, 0x2605, 0x2606, 0x2713, 0x2717, 0,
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

// The code point of the UTF-8 sequence at text[at], stepping `at` past it; a broken sequence reads as
// U+FFFD (which no face holds, so such text takes the full set too).
unsigned NextCodePoint(std::string_view text, size_t& at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned lead = byte(at++);
  if (lead < 0x80) return lead;
  const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0 || at + static_cast<size_t>(extra) > text.size()) return 0xFFFD;
  unsigned c = lead & (0x3Fu >> extra);
  for (int i = 0; i < extra; ++i) {
    if ((byte(at) & 0xC0) != 0x80) return 0xFFFD;
    c = (c << 6) | (byte(at++) & 0x3Fu);
  }
  return c;
}

// Whether every letter of `text` lies in the glyph ranges (pairs of first and last, ended by 0).
bool InSet(const ImWchar* ranges, std::string_view text) {
  for (size_t at = 0; at < text.size();) {
    const unsigned c = NextCodePoint(text, at);
    bool found = false;
    for (const ImWchar* r = ranges; r[0] && !found; r += 2) found = c >= r[0] && c <= r[1];
    if (!found) return false;
  }
  return true;
}

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

float UIFonts::DensityFor(Vec2 screen) {
  const float scale = std::min(screen.x / 1280.0f, screen.y / 720.0f);
  if (!(scale > 1)) return 1;
  return std::min(std::ceil(scale * 2 - 0.01f) / 2, kMaxDensity);
}

void UIFonts::FindFiles(const char* family) {
  filesSearched_ = true;
  if (!FcInit()) Log("Interface: fontconfig did not start; text uses the built-in font");
  for (size_t weight = 0; weight < 2; ++weight) {
    files_[weight] = FindFace(family, weight == 1);
    FileError error;
    if (!files_[weight].empty() &&
        !ReadFile(files_[weight], faceData_[weight], error, kMaxFontFileBytes, Links::Follow)) {
      Log("Interface: the font " + files_[weight] + " " + error.text);
      faceData_[weight].clear();
    }
  }
  if (files_[0].empty() || files_[1].empty())
    Log(std::string("Interface: no ") + family + (files_[0].empty() ? "" : " Bold") +
        " font found through fontconfig (Debian package fonts-dejavu-core); text uses the built-in font");
}

void UIFonts::Build(ImFontAtlas& atlas, float density, const char* family) {
  if (!filesSearched_) FindFiles(family);
  density_ = std::clamp(density, 1.0f, kMaxDensity);
  wanted_[0][0] = true;
  Bake(atlas);
}

void UIFonts::Bake(ImFontAtlas& atlas) {
  atlas.Clear();
  faces_ = {};
  for (size_t weight = 0; weight < 2; ++weight)
    for (size_t i = 0; i < kSizes.size(); ++i) {
      if (!wanted_[weight][i]) continue;
      const float size = std::round(kSizes[i] * density_);
      ImFontConfig config;
      config.OversampleH = size < 40 ? 2 : 1;  // sub-pixel placement matters only for small text
      config.OversampleV = 1;
      config.SizePixels = size;
      const ImWchar* glyphs = size > kFullSetLimit ? kShortSet : kFullSet;
      std::string& face = faceData_[weight];
      config.FontDataOwnedByAtlas = false;  // the bytes stay here for every later bake
      ImFont* font = face.empty() ? nullptr
                                  : atlas.AddFontFromMemoryTTF(face.data(), static_cast<int>(face.size()),
                                                               size, &config, glyphs);
      faces_[weight][i] = font ? font : atlas.AddFontDefault(&config);
    }
  if (!atlas.Build()) Log("Interface: the font atlas could not be built");
  missing_ = false;
}

size_t UIFonts::SizeIndex(float pixelSize) const {
  for (size_t i = 0; i < kSizes.size(); ++i)
    if (kSizes[i] * density_ >= pixelSize * 0.9f) return i;
  return kSizes.size() - 1;
}

ImFont* UIFonts::Face(size_t weight, size_t size) {
  if (ImFont* font = faces_[weight][size]) return font;
  wanted_[weight][size] = true;
  missing_ = true;
  // Until the next bake: the nearest baked size, of this weight if there is one.
  for (size_t w : {weight, 1 - weight}) {
    ImFont* nearest = nullptr;
    size_t best = kSizes.size();
    for (size_t i = 0; i < kSizes.size(); ++i) {
      const size_t distance = i > size ? i - size : size - i;
      if (faces_[w][i] && distance < best) {
        best = distance;
        nearest = faces_[w][i];
      }
    }
    if (nearest) return nearest;
  }
  return nullptr;
}

ImFont* UIFonts::Pick(float pixelSize, bool bold, std::string_view text) {
  const size_t weight = bold ? 1 : 0;
  size_t size = SizeIndex(pixelSize);
  if (!IsAscii(text))
    while (size > 0 && std::round(kSizes[size] * density_) > kFullSetLimit && !InSet(kShortSet, text)) --size;
  return Face(weight, size);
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
