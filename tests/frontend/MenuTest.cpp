/*
 * Checks the main menu through its clicks: the privacy notice, the sound toggle, the buttons and
 * the links. Settings are prepared before the scene is entered, then a test clicks and looks at
 * the scene, the opened addresses, the volume or a request to quit. Restart starts a new run that
 * still has the stored settings, which shows what is remembered and what is not.
 */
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
  // The click must be refused even though Play exists in the scene, because the notice lies over
  // it.
  EXPECT_FALSE(run->ui.Click("Play", why)) << "the notice is over the menu";

  run->Click("Agree");
  EXPECT_FALSE(run->Object("PrivacyNotice")->activeSelf());
  // The value 2 marks the notice as accepted; other tests store it themselves to reach the menu
  // directly.
  EXPECT_EQ(2, run->settings.GetInt("Policy"));

  Restart().Enter("Menu");
  EXPECT_FALSE(run->Object("PrivacyNotice")->activeSelf());
  run->Click("Play");
  // The scene asked for by a click is loaded by the next frame, so the test runs one before
  // looking.
  run->t.Frames(1);
  EXPECT_EQ("InApp", run->t->activeScene());
}

TEST_F(MenuTest, TheSoundToggleSetsTheMasterVolumeAndKeepsItAcrossRestarts) {
  // Without this the notice would cover the toggle and the click on it would fail.
  run->settings.SetInt("Policy", 2);
  run->Enter("Menu");
  EXPECT_TRUE(run->Object("Sound")->GetComponent<ih::Toggle>()->isOn);
  EXPECT_FLOAT_EQ(1, run->audio.masterVolume());

  run->Click("Sound");
  EXPECT_FLOAT_EQ(0, run->audio.masterVolume());
  // Another scene is entered to show that the volume belongs to the whole program and not to the
  // menu.
  run->Enter("Loading");
  EXPECT_FLOAT_EQ(0, run->audio.masterVolume()) << "for all scenes";

  Restart();
  // Must come after the restart and before the menu is entered: the volume has to be right from
  // the stored value alone, without the toggle's help.
  ApplyStoredVolumes();  // the program, at start-up
  EXPECT_FLOAT_EQ(0, run->audio.masterVolume());
  run->Enter("Menu");
  EXPECT_FALSE(run->Object("Sound")->GetComponent<ih::Toggle>()->isOn)
      << "the toggle shows the stored volume";
  run->Click("Sound");
  EXPECT_FLOAT_EQ(1, run->audio.masterVolume());
  // Checks the stored value as well as the one in use, since it is the stored one that the next
  // start reads.
  EXPECT_FLOAT_EQ(1, run->settings.GetFloat("MasterVolume"));
}

// One click in the menu and what should follow from it: the addresses opened, whether the game
// asks to quit, and the scene it ends in.
struct ButtonCase {
  const char* name;
  const char* button;
  bool agreed;  // the privacy notice was accepted earlier
  // Settings written before the menu is entered, as pairs of key and text; left empty, the default
  // addresses apply.
  std::vector<std::pair<std::string, std::string>> stored;
  std::vector<std::string> opened;
  bool quits;
  const char* scene;  // the scene loaded by the click; null: none
};

class MenuButtonTest : public FrontendTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(MenuButtonTest, DoesWhatItSays) {
  const ButtonCase& c = GetParam();
  // Without consent the notice is shown, and then its own buttons are the ones to click.
  if (c.agreed) run->settings.SetInt("Policy", 2);
  for (const auto& [key, text] : c.stored) run->settings.SetString(key, text);
  run->Enter("Menu");
  run->Click(c.button);
  run->t.Frames(1);
  // Compares the whole list, so a button that should open nothing fails if it opens a page.
  EXPECT_EQ(c.opened, run->opened);
  EXPECT_EQ(c.quits, run->t->quitRequested());
  // A click that loads no scene must leave the menu active.
  EXPECT_EQ(c.scene ? c.scene : "Menu", run->t->activeScene());
}

// The two cases without consent click buttons that belong to the notice. More appears twice, once
// with the default address and once with a stored one, to show that the stored address wins.
INSTANTIATE_TEST_SUITE_P(
    Menu, MenuButtonTest,
    ::testing::Values(ButtonCase{"PlayGoesToTheStore", "Play", true, {}, {}, false, "InApp"},
                      ButtonCase{"RateOpensTheRatingPage",
                                 "Rate",
                                 true,
                                 {},
                                 {"https://ironhowl.example.org/rate"},
                                 false,
                                 nullptr},
                      ButtonCase{"MoreOpensTheDeveloperPage",
                                 "More",
                                 true,
                                 {},
                                 {"https://ironhowl.example.org/games"},
                                 false,
                                 nullptr},
                      ButtonCase{"MoreOpensTheStoredDeveloperPage",
                                 "More",
                                 true,
                                 {{"DeveloperPageUrl", "https://store.example.org/dev/7"}},
                                 {"https://store.example.org/dev/7"},
                                 false,
                                 nullptr},
                      ButtonCase{"ExitQuits", "Exit", true, {}, {}, true, nullptr},
                      ButtonCase{"ThePolicyLinkOpensThePolicy",
                                 "PrivacyPolicy",
                                 false,
                                 {},
                                 {"https://ironhowl.example.org/privacy"},
                                 false,
                                 nullptr},
                      ButtonCase{"TheNoticesExitQuits", "PrivacyExit", false, {}, {}, true, nullptr}),
    [](const ::testing::TestParamInfo<ButtonCase>& tp) { return std::string(tp.param.name); });

TEST_F(MenuTest, ALinkWhoseAddressIsEmptyOrNoWebAddressIsHidden) {
  // Three ways to be unusable: empty, a script and a local file. Each must hide its own button
  // rather than fall back to the default address.
  run->settings.SetString("RatingPageUrl", "");
  run->settings.SetString("DeveloperPageUrl", "javascript:alert(1)");
  run->settings.SetString("PrivacyPageUrl", "file:///etc/passwd");
  run->Enter("Menu");
  for (const char* hidden : {"Rate", "More", "PrivacyPolicy"})
    EXPECT_FALSE(run->Object(hidden)->activeSelf()) << hidden;
  EXPECT_TRUE(run->t.log().Contains("DeveloperPageUrl is not an http or https address"));
  // Play needs no address, so bad links must not take it away.
  EXPECT_TRUE(run->Object("Play")->activeSelf());
  EXPECT_TRUE(run->opened.empty());
}

}  // namespace
}  // namespace game::test
