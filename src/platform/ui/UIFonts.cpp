#include "platform/ui/UIFonts.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "platform/core/Log.h"

namespace ih {
namespace {

constexpr const char* kRegularFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Latin with its supplement, typographic punctuation, the euro sign, arrows and marks used by controls.
constexpr ImWchar kFullSet[] = {
    0x0020, 0x00FF, 0x0100, 0x017F, 0x2013, 0x2026, 0x20AC, 0x20AC,
    0x2190, 0x2193, 0x2605, 0x2606, 0x2713, 0x2717, 0,
};
// Printable ASCII and the same punctuation and marks.
constexpr ImWchar kShortSet[] = {
    0x0020, 0x007E, 0x00D7, 0x00D7, 0x2013, 0x2026, 0x2190, 0x2193, 0x2605, 0x2606, 0x2713, 0x2717, 0,
};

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

bool HasAllGlyphs(const ImFont& font, std::string_view text) {
  for (size_t at = 0; at < text.size();) {
    const unsigned c = NextCodePoint(text, at);
    if (c >= 0x80 && (c > 0xFFFF || !font.FindGlyphNoFallback(static_cast<ImWchar>(c)))) return false;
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

void UIFonts::AddFace(ImFontAtlas& atlas, const char* file, Faces& out) const {
  std::error_code ec;
  const bool present = std::filesystem::exists(file, ec);
  if (!present) Log(std::string("Interface: font ") + file + " not found; using the built-in font");
  for (size_t i = 0; i < out.size(); ++i) {
    const float size = std::round(kSizes[i] * density_);
    ImFontConfig config;
    config.OversampleH = size < 40 ? 2 : 1;  // sub-pixel placement matters only for small text
    config.OversampleV = 1;
    config.SizePixels = size;
    const ImWchar* glyphs = size > kFullSetLimit ? kShortSet : kFullSet;
    out[i] = present ? atlas.AddFontFromFileTTF(file, size, &config, glyphs) : nullptr;
    if (!out[i]) out[i] = atlas.AddFontDefault(&config);
  }
}

void UIFonts::Build(ImFontAtlas& atlas, float density) {
  density_ = std::clamp(density, 1.0f, kMaxDensity);
  AddFace(atlas, kRegularFile, regular_);
  AddFace(atlas, kBoldFile, bold_);
}

ImFont* UIFonts::Pick(float pixelSize, bool bold, std::string_view text) const {
  const Faces& faces = bold ? bold_ : regular_;
  size_t pick = faces.size() - 1;
  for (size_t i = 0; i < kSizes.size(); ++i)
    if (kSizes[i] * density_ >= pixelSize * 0.9f) {
      pick = i;
      break;
    }
  if (IsAscii(text)) return faces[pick];
  while (pick > 0 && kSizes[pick] * density_ > kFullSetLimit && !HasAllGlyphs(*faces[pick], text)) --pick;
  return faces[pick];
}

}  // namespace ih
