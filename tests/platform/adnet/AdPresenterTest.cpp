// Full-screen ads on screen: they cover the interface and block the game's input, the interstitial's
// close works only after its lock, a video completes once at its end and a close before it is a skip,
// and the call to action opens what the ad promotes.
#include "AdnetFixture.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Text.h"

namespace ih::test {
namespace {

class AdPresenterTest : public AdnetTest {
 protected:
  AdPresenterTest() {
    GameObject* canvas = t->CreateObject("Game");
    canvas->AddComponent<Canvas>();
    auto* layout = t->CreateObject("Fire", canvas)->AddComponent<RectLayout>();
    fire = layout->gameObject().AddComponent<Button>();
    fire->onClick.AddListener([this] { ++fired; });
    std::string error;
    input.SetScript(*InputScript::Parse("0 down w\n", "test", error));
  }

  bool Show(AdFormat format) {
    // Creative gives the ad a close lock of 1 s and a duration of 2 s; the times in the tests
    // below follow from these.
    AdCreative c = Creative("shown", format);
    c.scene = "Promoted";
    return ads.presenter().Show(
        std::make_shared<AdCreative>(c),
        {[this] { events += "open "; }, [this] { events += "click "; }, [this] { events += "complete "; },
         [this](bool completed) { events += completed ? "close(done)" : "close(early)"; }});
  }
  bool Click(std::string_view name) {
    std::string why;
    return ui.Click(name, why);
  }
  std::string Label(const std::string& path) {
    // The screen object exists only while an ad is up, so each step of the lookup may come back
    // null and the result is then \"(none)\" instead of a crash.
    Transform* at = t->Find("AdScreen") ? t->Find("AdScreen")->transform().FindDescendant(path) : nullptr;
    Text* label = at ? at->gameObject().GetComponentInChildren<Text>(true) : nullptr;
    return label ? label->text : "(none)";
  }

  Button* fire = nullptr;
  int fired = 0;
  std::string events;
};

TEST_F(AdPresenterTest, AnInterstitialCoversTheGameAndClosesOnlyAfterItsLock) {
  // Lets the script press its key first; without this frame the later check that the ad hides the
  // key would prove nothing.
  Frames(1);
  EXPECT_TRUE(Input::GetKey("w"));
  ASSERT_TRUE(Show(AdFormat::Interstitial));
  EXPECT_FALSE(Show(AdFormat::Interstitial)) << "one ad at a time";
  Frames(1);
  EXPECT_EQ("open ", events);
  EXPECT_TRUE(input.gameInputBlocked());
  EXPECT_FALSE(Input::GetKey("w")) << "the game reads no input under the ad";
  EXPECT_FALSE(Click("Fire")) << "the game's buttons are covered";
  // At most 0.05 s of the 1 s lock has run, and the remainder is shown as a whole second.
  EXPECT_EQ("CLOSE IN 1", Label("Close"));
  EXPECT_FALSE(Click("AdScreen/Close"));
  Seconds(1);
  EXPECT_EQ("CLOSE \u2715", Label("Close"));
  EXPECT_TRUE(Click("AdScreen/Close"));
  // An interstitial has no end to reach, so even a close after the lock reports completed as
  // false.
  EXPECT_EQ("open close(early)", events);
  EXPECT_FALSE(ads.presenter().busy());
  EXPECT_FALSE(input.gameInputBlocked());
  EXPECT_TRUE(Input::GetKey("w"));
  // Closing frees the presenter and the input within the click itself, but the screen object is
  // gone only after another frame.
  Frames(1);
  EXPECT_FALSE(t->Find("AdScreen"));
  EXPECT_TRUE(Click("Fire"));
  EXPECT_EQ(1, fired);
}

TEST_F(AdPresenterTest, AVideoCompletesOnceAtItsEndAndThenClosesByItself) {
  ASSERT_TRUE(Show(AdFormat::Rewarded));
  Frames(1);
  EXPECT_EQ("Reward in 2 s", Label("Countdown"));
  EXPECT_EQ("SKIP \u2715", Label("Close"));
  // Forty frames on top of the one above take the video past its 2 s.
  Seconds(2);
  EXPECT_EQ("open complete ", events);
  EXPECT_EQ("Reward earned!", Label("Countdown"));
  EXPECT_EQ("CLOSE \u2715", Label("Close"));
  Seconds(AdPresenter::kCloseAfterVideo);
  EXPECT_EQ("open complete close(done)", events);
  EXPECT_FALSE(ads.presenter().busy());
}

TEST_F(AdPresenterTest, AVideoClosedBeforeItsEndIsASkip) {
  ASSERT_TRUE(Show(AdFormat::Rewarded));
  Seconds(1);
  EXPECT_TRUE(Click("AdScreen/Close"));
  // Runs on past the moment the video would have ended, to show that a skipped ad neither
  // completes late nor closes twice.
  Seconds(2);
  EXPECT_EQ("open close(early)", events);
}

TEST_F(AdPresenterTest, TheCallToActionClosesTheAdAndOpensWhatItPromotes) {
  ASSERT_TRUE(Show(AdFormat::Interstitial));
  Frames(1);
  EXPECT_TRUE(Click("AdScreen/Card/CallToAction")) << "works at once, unlike the close";
  EXPECT_EQ("open click close(early)", events);
  // Emptied so that the line found below can only come from the frame that follows the click.
  t.log().lines.clear();
  Frames(1);
  EXPECT_TRUE(t.log().Contains("Promoted")) << "the promoted scene was asked for";
}

TEST_F(AdPresenterTest, TheAdRunsOnWhileTheGameIsPaused) {
  t->SetTimeScale(0);
  ASSERT_TRUE(Show(AdFormat::Rewarded));
  // Gives 42 frames, just over the 2 s duration. With the time scale at 0 the ad can only finish
  // if it counts unscaled time.
  Seconds(2.1f);
  EXPECT_EQ("open complete ", events);
}

}  // namespace
}  // namespace ih::test
