// Both native panels filled with the game's own house ads, drawn on a real GL context (the offscreen
// driver) and written to native-panels.png in the test's build folder to be looked at.
#include <gtest/gtest.h>

#include <filesystem>

#include "ads/AdmobNativeAd.h"
#include "ads/AdsTypes.h"
#include "frontend/FrontendTypes.h"
#include "platform/adnet/AdService.h"
#include "platform/adnet/AdnetTypes.h"
#include "platform/input/InputSystem.h"
#include "platform/persist/SettingsStore.h"
#include "platform/render/ImageFile.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UITypes.h"
#include "support/TestRuntime.h"

namespace game::test {
namespace {

ih::RenderOptions Offscreen() {
  ih::RenderOptions o;
  o.mode = ih::RenderMode::Offscreen;
  return o;
}

TEST(NativePanelShotTest, BothPanelsShowAFilledHouseAd) {
  ih::RegisterUITypes();
  ih::RegisterRenderTypes();
  ih::RegisterAdnetTypes();
  RegisterFrontendTypes();
  RegisterAdsTypes();
  ih::test::TestRuntime t("ads");
  t->AddService(std::make_unique<ih::SettingsStore>(std::make_shared<ih::Database>(""))).SetInt("Policy", 2);
  auto& input = t->AddService(std::make_unique<ih::InputSystem>());
  auto& render = t->AddService(std::make_unique<ih::RenderSystem>(Offscreen()));
  if (!render.hasGL()) GTEST_SKIP() << "no GL context here";
  t->AddService(std::make_unique<ih::UISystem>(&input, &render));
  ih::AdServiceOptions repeatable;
  repeatable.waitForCallbacks = true;
  auto& ads = t->AddService(std::make_unique<ih::AdService>(nullptr, repeatable));
  std::string error;
  ASSERT_TRUE(ads.inventory().Load(std::string(IH_ASSET_DIR) + "/ads/inventory.json", error)) << error;

  ASSERT_TRUE(t->LoadSceneNow("NativePanels")) << t.log().lines.back();
  t.Frames(1);
  for (const char* panel : {"AdmobNativePanel", "FbNativePanel"})
    t->Find("Canvas")->transform().FindDescendant(panel)->gameObject().SetActive(true);
  t.Seconds(1.5f);
  ASSERT_TRUE(AdmobNativeAd::Instance->contentAd);

  const std::filesystem::path shot = std::filesystem::path(IH_TEST_BINARY_DIR) / "native-panels.png";
  ASSERT_TRUE(render.Screenshot(shot.string()));
  ih::TextureData image;
  ASSERT_TRUE(ih::LoadPng(shot, image, error)) << error;
  // The AdMob panel's picture (its left half, a third down) shows painted art, not the grey stand-in.
  const uint8_t* px =
      &image.pixels[static_cast<size_t>((image.height / 3 * image.width + image.width / 4) * 4)];
  EXPECT_FALSE(px[0] == px[1] && px[1] == px[2]) << "a grey pixel where the ad's picture should be";
}

}  // namespace
}  // namespace game::test
