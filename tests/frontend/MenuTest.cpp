#include "frontend/FrontendFixture.h"
#include "frontend/StoredVolumes.h"
#include "platform/ui/Toggle.h"

namespace game::test {
namespace {

using MenuTest = FrontendTest;

TEST_F(MenuTest, ThePrivacyNoticeCoversTheMenuUntilThePlayerAgreesOnce) {
  run->Enter("Menu");
  EXPECT_TRUE(run->Object("PrivacyNotice")->activeSelf());
  std::string why;
  EXPECT_FALSE(run->ui.Click("Play", why)) << "the notice is over the menu";

  run->Click("Agree");
  EXPECT_FALSE(run->Object("PrivacyNotice")->activeSelf());
  EXPECT_EQ(2, run->settings.GetInt("Policy"));

  Restart().Enter("Menu");
  EXPECT_FALSE(run->Object("PrivacyNotice")->activeSelf());
  run->Click("Play");
  run->t.Frames(1);
  EXPECT_EQ("InApp", run->t->activeScene());
}

TEST_F(MenuTest, TheSoundToggleSetsTheMasterVolumeAndKeepsItAcrossRestarts) {
  run->settings.SetInt("Policy", 2);
  run->Enter("Menu");
  EXPECT_TRUE(run->Object("Sound")->GetComponent<ih::Toggle>()->isOn);
  EXPECT_FLOAT_EQ(1, run->audio.masterVolume());

  run->Click("Sound");
  EXPECT_FLOAT_EQ(0, run->audio.masterVolume());
  run->Enter("Loading");
  EXPECT_FLOAT_EQ(0, run->audio.masterVolume()) << "for all scenes";

  Restart();
  ApplyStoredVolumes();  // the program, at start-up
  EXPECT_FLOAT_EQ(0, run->audio.masterVolume());
  run->Enter("Menu");
  EXPECT_FALSE(run->Object("Sound")->GetComponent<ih::Toggle>()->isOn)
      << "the toggle shows the stored volume";
  run->Click("Sound");
  EXPECT_FLOAT_EQ(1, run->audio.masterVolume());
  EXPECT_FLOAT_EQ(1, run->settings.GetFloat("MasterVolume"));
}

struct ButtonCase {
  const char* name;
  const char* button;
  bool agreed;                // the privacy notice was accepted earlier
  const char* developerPage;  // stored "DeveloperPageUrl"; null leaves it unset
  std::vector<std::string> opened;
  bool emptyAddressLogged;  // an address that is not known in this build was asked for
  bool quits;
  const char* scene;  // the scene loaded by the click; null: none
};

class MenuButtonTest : public FrontendTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(MenuButtonTest, DoesWhatItSays) {
  const ButtonCase& c = GetParam();
  if (c.agreed) run->settings.SetInt("Policy", 2);
  if (c.developerPage) run->settings.SetString("DeveloperPageUrl", c.developerPage);
  run->Enter("Menu");
  run->Click(c.button);
  run->t.Frames(1);
  EXPECT_EQ(c.opened, run->opened);
  EXPECT_EQ(c.quits, run->t->quitRequested());
  EXPECT_EQ(c.scene ? c.scene : "Menu", run->t->activeScene());
  EXPECT_EQ(c.emptyAddressLogged, run->t.log().Contains("OpenAddress: empty address, ignored"));
}

INSTANTIATE_TEST_SUITE_P(
    Menu, MenuButtonTest,
    ::testing::Values(
        ButtonCase{"PlayGoesToTheStore", "Play", true, nullptr, {}, false, false, "InApp"},
        ButtonCase{"RateHasNoPageYet", "Rate", true, nullptr, {}, true, false, nullptr},
        ButtonCase{"MoreOpensTheDeveloperPage",
                   "More",
                   true,
                   nullptr,
                   {"https://play.example.com/store/apps/dev?id=Tovrel"},
                   false,
                   false,
                   nullptr},
        ButtonCase{"MoreOpensTheStoredDeveloperPage",
                   "More",
                   true,
                   "https://store.example.org/dev/7",
                   {"https://store.example.org/dev/7"},
                   false,
                   false,
                   nullptr},
        ButtonCase{"ExitQuits", "Exit", true, nullptr, {}, false, true, nullptr},
        ButtonCase{"ThePolicyLinkHasNoPageYet", "PrivacyPolicy", false, nullptr, {}, true, false, nullptr},
        ButtonCase{"TheNoticesExitQuits", "PrivacyExit", false, nullptr, {}, false, true, nullptr}),
    [](const ::testing::TestParamInfo<ButtonCase>& tp) { return std::string(tp.param.name); });

}  // namespace
}  // namespace game::test
