// The interface's fonts: baked for the screen's density, and a face that holds every letter of the text.
#include <gtest/gtest.h>
#include <imgui.h>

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

TEST(FontsTest, LargeTextIsDrawnFromAFaceBakedForTheScreenAndHoldingItsLetters) {
  ImFontAtlas atlas;
  UIFonts fonts;
  fonts.Build(atlas, 3);
  ASSERT_TRUE(atlas.Build());

  // The title of a 4K screen: 80 canvas units are 240 pixels, drawn from the 192-pixel face.
  EXPECT_EQ(192, fonts.Pick(240, true, "SELECT LEVEL")->FontSize);
  EXPECT_EQ(192, fonts.Pick(240, true, "\xE2\x86\x90 MENU")->FontSize) << "the arrow is in every face";
  EXPECT_EQ(84, fonts.Pick(240, true, "NIVEAU TERMIN\xC3\x89")->FontSize) << "only the full set has the É";
  EXPECT_EQ(84, fonts.Pick(240, false, "broken \xC3")->FontSize);
  EXPECT_EQ(54, fonts.Pick(50, false, "HP")->FontSize);
}

}  // namespace
}  // namespace ih::test
