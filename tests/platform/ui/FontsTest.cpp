// The interface's faces: found through fontconfig, baked only at the sizes text asks for, and the
// built-in font with one clear line when the family is not installed.
#include <gtest/gtest.h>
#include <imgui.h>

#include "platform/core/Log.h"
#include "platform/ui/UIFonts.h"

namespace ih::test {
namespace {

TEST(UIFontsTest, FacesAreFoundAndOnlyTheSizesAskedForAreBaked) {
  ImFontAtlas atlas;
  UIFonts fonts;
  fonts.Build(atlas);
  EXPECT_NE(std::string::npos, fonts.regularFile().find("DejaVuSans.ttf")) << fonts.regularFile();
  EXPECT_NE(std::string::npos, fonts.boldFile().find("DejaVuSans-Bold.ttf")) << fonts.boldFile();
  EXPECT_EQ(1, fonts.bakedCount());
  EXPECT_FALSE(fonts.Rebuild(atlas));

  ImFont* stand_in = fonts.Pick(40, true);  // not baked yet: the nearest baked face draws it this frame
  ASSERT_NE(nullptr, stand_in);
  EXPECT_EQ(18, stand_in->FontSize);
  EXPECT_TRUE(fonts.Rebuild(atlas));
  EXPECT_EQ(2, fonts.bakedCount());
  ASSERT_NE(nullptr, fonts.Pick(40, true));
  EXPECT_EQ(40, fonts.Pick(38, true)->FontSize);  // sizes round up to the baked size
  EXPECT_EQ(18, fonts.Pick(12, false)->FontSize);
  EXPECT_FALSE(fonts.Rebuild(atlas));
  EXPECT_TRUE(atlas.Build());
}

TEST(UIFontsTest, AFamilyThatIsNotInstalledFallsBackToTheBuiltInFontWithOneLine) {
  LogCapture log;
  ImFontAtlas atlas;
  UIFonts fonts;
  fonts.Build(atlas, "No Such Family Anywhere");
  EXPECT_TRUE(fonts.regularFile().empty());
  EXPECT_EQ(1, log.Count("no No Such Family Anywhere font found through fontconfig"));
  ImFont* font = fonts.Pick(28, false);
  ASSERT_NE(nullptr, font);
  EXPECT_TRUE(fonts.Rebuild(atlas));
  EXPECT_EQ(28, fonts.Pick(28, false)->FontSize);  // the built-in font, baked at the size asked for
  EXPECT_TRUE(atlas.Build());
}

}  // namespace
}  // namespace ih::test
