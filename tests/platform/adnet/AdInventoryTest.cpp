// The house-ad inventory: the shipped file gives every format ads with texts and pictures that paint,
// and a broken file is refused with a message naming what is wrong, keeping what was there.
#include <gtest/gtest.h>

#include "platform/adnet/AdArt.h"
#include "platform/adnet/AdInventory.h"

namespace ih {
namespace {

// Runs the ad inventory over the real asset file and over small hand-written JSON strings, and
// paints art recipes to check the resulting pixels. Loaded creatives go from Load through Next
// into PaintArt, which yields four bytes per pixel with alpha last. The refusal test depends on
// order: a good inventory is parsed first, so that what survives the failed parses can be checked
// afterwards.
TEST(AdInventoryTest, TheShippedHouseAdsHaveTheirTextsAndPaintTheirPictures) {
  AdInventory inventory;
  std::string error;
  ASSERT_TRUE(inventory.Load(std::string(IH_ASSET_DIR) + "/ads/inventory.json", error)) << error;
  for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Native}) {
    ASSERT_GE(inventory.Count(format), 2u) << NameOf(format) << ": consecutive ads should differ";
    for (size_t i = 0; i < inventory.Count(format); ++i) {
      const std::shared_ptr<const AdCreative> c = inventory.Next(format);
      EXPECT_FALSE(c->headline.empty()) << c->id;
      // A rewarded ad may lack a body and a call to action, but the next check then asks it for at
      // least two captions.
      EXPECT_TRUE(format == AdFormat::Rewarded || (!c->body.empty() && !c->callToAction.empty())) << c->id;
      EXPECT_TRUE(format != AdFormat::Rewarded || c->captions.size() >= 2) << c->id;
      ASSERT_FALSE(c->picture.empty()) << c->id;
      const TextureData picture = PaintArt(c->picture, c->PictureTexture());
      ASSERT_EQ(static_cast<size_t>(c->picture.width * c->picture.height * 4), picture.pixels.size());
      // Byte 3 is the alpha of the first pixel, so this one corner stands for the background: 255
      // for a picture, and 0 for the hero checked below.
      EXPECT_EQ(255, picture.pixels[3]) << c->id << ": the picture has an opaque background";
      if (!c->hero.empty()) {
        const TextureData hero = PaintArt(c->hero, c->HeroTexture());
        EXPECT_EQ(0, hero.pixels[3]) << c->id << ": the moving figure stands on a see-through ground";
      }
    }
  }
}

TEST(AdArtTest, ShapesAreSmoothAtTheirEdgesAndFillTheirInside) {
  ArtRecipe art;
  art.width = art.height = 8;
  ArtShape square;
  square.kind = ArtShape::Kind::Rect;
  // The rectangle starts at x 2 and is 4.5 wide, so it ends at 6.5 and covers half of pixel column
  // 6. Columns 2 to 5 are covered whole.
  square.at = {2, 2, 4.5f, 4};
  square.color = {1, 0, 0, 1};
  art.shapes.push_back(square);
  const TextureData t = PaintArt(art, "test");
  // Rows hold 8 pixels of 4 bytes. For (3, 3) the index is (3 * 8 + 3) * 4 + 3 = 111, the alpha of
  // that pixel.
  auto alpha = [&](int x, int y) { return t.pixels[static_cast<size_t>((y * 8 + x) * 4 + 3)]; };
  EXPECT_EQ(0, alpha(0, 0));
  EXPECT_EQ(255, alpha(3, 3));
  EXPECT_EQ(255, t.pixels[(3 * 8 + 3) * 4]);
  EXPECT_GT(alpha(6, 3), 100) << "a half-covered pixel is half opaque";
  EXPECT_LT(alpha(6, 3), 160);
}

TEST(AdInventoryTest, ABrokenInventoryIsRefusedWithWhatIsWrong) {
  AdInventory inventory;
  std::string error;
  ASSERT_TRUE(inventory.Parse(R"({"native": [{"id": "kept", "headline": "h"}]})", error)) << error;
  const std::pair<const char*, const char*> broken[] = {
      {"{", "parse error"},
      {R"({"native": [{"headline": "no id"}]})", "id"},
      {R"({"native": [{"id": "a", "picture": {"size": [0, 10]}}]})", "native[0].picture.size"},
      {R"({"native": [{"id": "a", "picture": {"size": [4, 4], "shapes": [{"type": "blob"}]}}]})",
       "native[0].picture.shapes[0]: unknown shape type 'blob'"},
      {R"({"rewarded": [{"id": "a", "accent": "orange"}]})", "rewarded[0].accent: expected a colour"},
  };
  for (const auto& [json, message] : broken) {
    // Cleared for each case, so that a message left by the case before cannot satisfy the search
    // below.
    error.clear();
    EXPECT_FALSE(inventory.Parse(json, error)) << json;
    EXPECT_NE(std::string::npos, error.find(message)) << json << " -> " << error;
  }
  // Still one ad after five refusals: a failed Parse neither empties the inventory nor adds the
  // entries it read before the error.
  ASSERT_EQ(1u, inventory.Count(AdFormat::Native));
  EXPECT_EQ("kept", inventory.Next(AdFormat::Native)->id);
}

}  // namespace
}  // namespace ih
