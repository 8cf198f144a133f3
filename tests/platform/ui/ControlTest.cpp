// Sliders and toggles: value limits, whole numbers, dragging, one event per change and one commit per drag;
// the fade curtain.
#include <cmath>

#include "platform/ui/FadeCurtain.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIFixture.h"

namespace ih::test {
namespace {

class ControlTest : public UIFixture {
 protected:
  ClickLog& log() { return Get<ClickLog>("Log"); }
};

// The travel is 260 wide for values 0 to 10, so 26 a step. The press at 1040 gives 5, the value
// already held; 1100 gives 7.3, so 7; 1101 still rounds to 7; 1250 is past the end and gives 10.
TEST_F(ControlTest, DraggingTheSliderReportsEachNewValueOnce) {
  // The handle travels from x 910 to 1170 (the track less a handle radius at each end).
  Play(
      "0 move 1040 360\n0 down mouse0\n1 move 1100 360\n2 move 1101 360\n3 move 1250 360\n"
      "4 up mouse0\n5 move 890 360\n");
  t.Frames(6);
  EXPECT_EQ((std::vector<float>{7, 10}), log().values)
      << "pressing at the current value, moving within one whole number and moving after release change "
         "nothing";
  EXPECT_EQ(10.0f, Get<Slider>("Volume").value);
}

// A drag commits once as it ends (or is cut short); a change without the pointer commits at once.
TEST_F(ControlTest, ASliderCommitsOncePerDragAndAtOnceOtherwise) {
  auto& slider = Get<Slider>("Volume");
  std::vector<float> committed;
  slider.onValueCommitted.AddListener([&](float v) { committed.push_back(v); });
  // The first drag ends at the value 10, the second holds still there, and the third heads for 0
  // over twenty frames. The frame counts below stop after each of the first two and in the middle
  // of the third.
  Play("0 drag 1040 360 1170 360 30\n40 drag 1170 360 1170 360 3\n50 drag 1170 360 910 360 20\n");
  t.Frames(40);
  EXPECT_EQ((std::vector<float>{10}), committed) << "thirty steps, one commit";
  t.Frames(10);
  EXPECT_EQ(1u, committed.size()) << "a drag that changed nothing commits nothing";
  t.Frames(10);  // halfway through the third drag the slider goes
  // Deactivation is what ends this drag, since the script has not released the button yet. The
  // commit must happen here, or the last value reported would never be committed.
  slider.gameObject().SetActive(false);
  ASSERT_EQ(2u, committed.size()) << "a drag cut short commits where it stood";
  EXPECT_EQ(slider.value, committed.back());
  slider.gameObject().SetActive(true);
  // No drag is under way, so there is no release to wait for and the commit comes within the call.
  slider.SetValue(2);
  EXPECT_EQ(2.0f, committed.back());
}

TEST_F(ControlTest, SliderValuesStayInRangeAndWhole) {
  auto& slider = Get<Slider>("Volume");
  struct Case {
    float set, expected;
  };
  // NaN equals nothing, itself included, so the last case passes only if a real 0 is stored.
  for (const Case c : {Case{3.4f, 3}, Case{3.6f, 4}, Case{25, 10}, Case{-2, 0}, Case{NAN, 0}}) {
    slider.SetValue(c.set);
    EXPECT_EQ(c.expected, slider.value) << c.set;
  }
  EXPECT_EQ((std::vector<float>{3, 4, 10, 0}), log().values) << "NaN lands on 0, which it already was";
  slider.SetValueWithoutNotify(6);
  EXPECT_EQ(4u, log().values.size());
}

TEST_F(ControlTest, ToggleFlipsOnClickAndReportsOncePerChange) {
  auto& sound = Get<Toggle>("Sound");
  Play("0 tap 1040 460\n");
  t.Frames(2);
  EXPECT_FALSE(sound.isOn);
  // The tap already turned it off, so this changes nothing and must not add an entry to the flags.
  sound.SetIsOn(false);
  std::string why;
  ASSERT_TRUE(ui.Click("Sound", why)) << why;
  EXPECT_TRUE(sound.isOn);
  sound.interactable = false;
  EXPECT_FALSE(ui.Click("Sound", why));
  EXPECT_EQ((std::vector<bool>{false, true}), log().flags);
}

TEST_F(ControlTest, FillAmountStaysWithinZeroAndOne) {
  auto& health = Get<Image>("Health");
  EXPECT_EQ(0.5f, health.fillAmount()) << "from the scene";
  struct Case {
    float set, expected;
  };
  for (const Case c : {Case{-0.5f, 0}, Case{0.25f, 0.25f}, Case{1.7f, 1}, Case{NAN, 0}}) {
    health.SetFillAmount(c.set);
    EXPECT_EQ(c.expected, health.fillAmount()) << c.set;
  }
}

// Frames of 0.1 s put the checks at 0.6 s (half dark), 1.2 s (opaque) and 2.1 s (half clear
// again). The five paused frames add no time, so the last ten reach 3.1 s, when the curtain is
// clear.
TEST_F(ControlTest, AFadeCurtainDarkensToTheSwapAndClearsAgainInGameTime) {
  GameObject& fade = Obj("Shade");
  auto* curtain = fade.AddComponent<FadeCurtain>();
  // The curtain is added while its object is hidden, so its time starts with this showing.
  fade.SetActive(true);
  const Panel& panel = Get<Panel>("Shade");
  EXPECT_FLOAT_EQ(0, panel.color.a);
  t.Frames(6, 0.1f);
  EXPECT_NEAR(0.5f, panel.color.a, 1e-4f);
  t.Frames(6, 0.1f);
  EXPECT_NEAR(1, panel.color.a, 1e-4f) << "opaque at the swap";
  t.Frames(9, 0.1f);
  EXPECT_NEAR(0.5f, panel.color.a, 1e-4f);
  t->SetTimeScale(0);
  t.Frames(5, 0.1f);
  EXPECT_NEAR(0.5f, panel.color.a, 1e-4f) << "a pause holds it";
  t->SetTimeScale(1);
  t.Frames(10, 0.1f);
  EXPECT_FLOAT_EQ(0, curtain->OpacityAt(3.5f));
  EXPECT_FLOAT_EQ(0, panel.color.a);
  fade.SetActive(false);
  fade.SetActive(true);
  EXPECT_FLOAT_EQ(0, panel.color.a) << "each showing starts clear";
}

}  // namespace
}  // namespace ih::test
