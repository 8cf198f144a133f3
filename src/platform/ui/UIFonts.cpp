#include "platform/ui/UIFonts.h"

#include <imgui.h>

#include <filesystem>

#include "platform/core/Log.h"

namespace ih {
namespace {

constexpr const char* kRegularFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Latin with its supplement, typographic punctuation, the euro sign, arrows and marks used by controls.
constexpr ImWchar kGlyphRanges[] = {
    0x0020, 0x00FF, 0x0100, 0x017F, 0x2013, 0x2026, 0x20AC, 0x20AC,
    0x2190, 0x2193, 0x2605, 0x2606, 0x2713, 0x2717, 0,
};

void AddFace(ImFontAtlas& atlas, const char* file, std::array<ImFont*, UIFonts::kSizes.size()>& out) {
  std::error_code ec;
  const bool present = std::filesystem::exists(file, ec);
  if (!present) Log(std::string("Interface: font ") + file + " not found; using the built-in font");
  for (size_t i = 0; i < out.size(); ++i) {
    ImFontConfig config;
    config.OversampleH = 2;
    config.OversampleV = 1;
    config.SizePixels = UIFonts::kSizes[i];
    out[i] = present ? atlas.AddFontFromFileTTF(file, UIFonts::kSizes[i], &config, kGlyphRanges) : nullptr;
    if (!out[i]) out[i] = atlas.AddFontDefault(&config);
  }
}

}  // namespace

void UIFonts::Build(ImFontAtlas& atlas) {
  AddFace(atlas, kRegularFile, regular_);
  AddFace(atlas, kBoldFile, bold_);
}

ImFont* UIFonts::Pick(float pixelSize, bool bold) const {
  const auto& faces = bold ? bold_ : regular_;
  for (size_t i = 0; i < kSizes.size(); ++i)
    if (kSizes[i] >= pixelSize * 0.9f) return faces[i];
  return faces.back();
}

}  // namespace ih
