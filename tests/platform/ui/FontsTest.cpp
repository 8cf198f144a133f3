// The interface's faces: found through fontconfig, baked only at the sizes text asks for and for the
// screen's density, a face that holds every letter of the text, and the built-in font with one clear line
// when the family is not installed.
#include <gtest/gtest.h>
#include <imgui.h>

#include "platform/core/Log.h"
#include "platform/ui/UIFonts.h"

namespace ih::test {
namespace {

TEST(FontsTest, TheDensityFollowsTheCanvasScaleInHalves) {
  const struct {
    Vec2 screen;
    float density;
  } cases[] = {{{1280, 720}, 1},    {{800, 600}, 1},   {{1920, 1080}, 1.5f},
               {{2560, 1440}, 2},   {{3840, 2160}, 3}, {{3840, 1080}, 1.5f},
               {{1366, 768}, 1.5f}, {{7680, 4320}, 4}, {{15360, 8640}, 4}};
  for (const auto& c : cases)
    EXPECT_EQ(c.density, UIFonts::DensityFor(c.screen)) << c.screen.x << "x" << c.screen.y;
}

TEST(FontsTest, FacesAreFoundAndOnlyTheSizesAskedForAreBaked) {
  ImFontAtlas atlas;
  UIFonts fonts;
  fonts.Build(atlas, 1);
  EXPECT_NE(std::string::npos, fonts.regularFile().find("DejaVuSans.ttf")) << fonts.regularFile();
  EXPECT_NE(std::string::npos, fonts.boldFile().find("DejaVuSans-Bold.ttf")) << fonts.boldFile();
  EXPECT_EQ(1, fonts.bakedCount());
  EXPECT_FALSE(fonts.Rebuild(atlas));

  ImFont* standIn = fonts.Pick(40, true, "OK");  // not baked yet: the nearest baked face draws it this frame
  ASSERT_NE(nullptr, standIn);
  EXPECT_EQ(18, standIn->FontSize);
  EXPECT_TRUE(fonts.Rebuild(atlas));
  EXPECT_EQ(2, fonts.bakedCount());
  EXPECT_EQ(40, fonts.Pick(38, true, "OK")->FontSize);  // sizes round up to the baked size
  EXPECT_EQ(18, fonts.Pick(12, false, "OK")->FontSize);
  EXPECT_FALSE(fonts.Rebuild(atlas));
  EXPECT_TRUE(atlas.Build());
}

TEST(FontsTest, LargeTextIsDrawnFromAFaceBakedForTheScreenAndHoldingItsLetters) {
  ImFontAtlas atlas;
  UIFonts fonts;
  fonts.Build(atlas, 3);
  const auto sizeOf = [&](float pixels, bool bold, const char* text) {
    fonts.Pick(pixels, bold, text);  // asks for the face; the next bake holds it
    fonts.Rebuild(atlas);
    return fonts.Pick(pixels, bold, text)->FontSize;
  };
  // The title of a 4K screen: 80 canvas units are 240 pixels, drawn from the 192-pixel face.
  EXPECT_EQ(192, sizeOf(240, true, "SELECT LEVEL"));
  EXPECT_EQ(192, sizeOf(240, true, "\xE2\x86\x90 MENU")) << "the arrow is in every face";
  EXPECT_EQ(84, sizeOf(240, true, "NIVEAU TERMIN\xC3\x89")) << "only the full set has the \xC3\x89";
  EXPECT_EQ(84, sizeOf(240, false, "broken \xC3"));
  EXPECT_EQ(54, sizeOf(50, false, "HP"));
  EXPECT_TRUE(atlas.Build());
}

TEST(FontsTest, AFamilyThatIsNotInstalledFallsBackToTheBuiltInFontWithOneLine) {
  LogCapture log;
  ImFontAtlas atlas;
  UIFonts fonts;
  fonts.Build(atlas, 1, "No Such Family Anywhere");
  EXPECT_TRUE(fonts.regularFile().empty());
  EXPECT_EQ(1, log.Count("no No Such Family Anywhere font found through fontconfig"));
  ASSERT_NE(nullptr, fonts.Pick(28, false, "OK"));
  EXPECT_TRUE(fonts.Rebuild(atlas));
  EXPECT_EQ(28, fonts.Pick(28, false, "OK")->FontSize);  // the built-in font, baked at the size asked for
  EXPECT_TRUE(atlas.Build());
}

}  // namespace
}  // namespace ih::test
