// The showcase's help overlay (its texts and the key that shows it) and the skin changer (the Tab cycle,
// which renderers it switches, a skin chosen in the scene).
#include <gtest/gtest.h>

#include <string>

#include "ViewTestFixture.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTypes.h"
#include "player/RerazuroMechDemoGUI.h"
#include "player/RerazuroMechMaterialChanger.h"

namespace game::test {
namespace {

using namespace ih;
using enum RerazuroMechMaterialTypes;

// Checks how the three labels are joined: a newline follows each one, and the help text opens with
// another. The version label brings its own leading newline, so "Zivodera Daro " and "\nv1.0" end
// up with a blank line between them, while "by us" follows directly below the version.
TEST(MechDemoGUI, HelpTextIsTheLabelsThenTheFixedKeyHelp) {
  EXPECT_EQ(
      "Zivodera Daro \n\nv1.0\nby us\n\nDemo Instructions: "
      "\n\nWASD - Move Mech Forward, Back, Turn Right, and Turn Left\n\nQE - Strafe Mech Left and Right"
      "\nF - Bite Attack\nT - Right Claw Hack\nY - Left Claw Swing\nU - Double Claw Swing\nG - Downward Swipe"
      "\nBACKSPACE - Backward Death\nP - Forward Death\nH - Take Hit From Behind\nJ - Take Hit From Ahead"
      "\n\nTAB - Change Mech Skin",
      RerazuroMechDemoGUI::ComposeInstructions("Zivodera Daro ", "\nv1.0", "by us"));
}

// Numbers appear in their shortest form: 43 has no decimals, and 40.5 keeps the one it needs. The
// leap range and angle each occur twice, once in the SPACE line and once in the line of the keys
// that change them.
TEST(MechDemoGUI, LeapAndZoomLabelsShowTheCurrentSettings) {
  RerazuroMechDemoGUI gui;
  EXPECT_EQ(
      "\nSPACE - Leap (Range: 43, Angle: 35)\n-/+ - Decrease/Increase Leap Range: 43"
      "\n9/0 - Decrease/Increase Leap Angle: 35",
      gui.LeapLabel(43, 35));
  EXPECT_NE(std::string::npos, gui.LeapLabel(40.5f, 20).find("(Range: 40.5, Angle: 20)"));
  struct Case {
    int level;
    const char* shown;
  };
  // Level 7 has no name in the expected texts, so the label falls back to the bare number.
  for (const Case c : {Case{0, "Near"}, Case{1, "Medium"}, Case{2, "Far"}, Case{7, "7"}})
    EXPECT_EQ(std::string("Camera Zoom (1-Near, 2-Medium, 3-Far): ") + c.shown,
              gui.ZoomLabel(static_cast<CameraZoomLevels>(c.level)));
}

TEST_F(ViewTest, KeyFiveShowsAndHidesTheOverlayAndTheTextIsComposedOnce) {
  auto* gui = Make("overlay")->AddComponent<RerazuroMechDemoGUI>();
  // Set before the first frame, because the text is composed then and later label changes are not
  // picked up.
  gui->packageCreatorLabel = "by us";
  Play("1 down 5\n2 up 5\n3 down 5\n4 up 5\n");
  t.Frames(1);
  const std::string composed = gui->instructions;
  EXPECT_NE(std::string::npos, composed.find("by us\n"));
  // A rename after composing must leave the text alone; the comparison at the end of the test
  // would fail if the text were built again.
  gui->packageNameLabel = "renamed";
  // Frame 0 has already run, so the loop covers frames 1 to 4: down keeps true, up gives false,
  // down keeps false, up gives true again.
  const bool shown[] = {true, false, false, true};  // the release flips it
  for (bool expected : shown) {
    t.Frames(1);
    EXPECT_EQ(expected, gui->ShowGUI);
  }
  EXPECT_EQ(composed, gui->instructions);
}

class SkinTest : public ViewTest {
 protected:
  SkinTest() { RegisterRenderTypes(); }

  // A mech with two body parts in the original skin, one deeper down, and an eye in another material.
  RerazuroMechMaterialChanger* MakeMech(RerazuroMechMaterialTypes wanted = SciFiOriginal) {
    GameObject* mech = Make("mech");
    chest = Part("Chest", "Original", mech);
    // The leg hangs below an intermediate object, so finding it takes a search through deeper
    // levels and not just the mech's direct children.
    leg = Part("Leg", "Original", Make("Hip", Vec3(0), mech));
    eye = Part("Eye", "Glow", mech);
    auto* skins = mech->AddComponent<RerazuroMechMaterialChanger>();
    // names[i] goes into slots[i], and the position is also the number of the skin type, so both
    // arrays must stay in the order of the enum. Each slot gets a different name, which lets a
    // test tell from a renderer's material name which skin was applied.
    const char* names[] = {"Original", "Desert", "Snow", "Green", "RedBlack", "Halloween"};
    MaterialRef* slots[] = {&skins->DevilMechBodyMaterial, &skins->DesertBodyMaterial,
                            &skins->SnowCammoBodyMaterial, &skins->GreenCammoBodyMaterial,
                            &skins->RedBlackBodyMaterial,  &skins->HalloweenBodyMaterial};
    for (int i = 0; i < 6; ++i) slots[i]->asset = names[i];
    // The slots and the wanted skin are filled in after the component is added, so the tests run
    // at least one frame before they look at the result.
    skins->DesiredMaterialType = wanted;
    return skins;
  }
  MeshRenderer* Part(const char* name, const char* material, GameObject* parent) {
    auto* renderer = Make(name, Vec3(0), parent)->AddComponent<MeshRenderer>();
    renderer->SetMesh("Box");
    renderer->SetMaterial(0, material);
    return renderer;
  }

  MeshRenderer* chest = nullptr;
  MeshRenderer* leg = nullptr;
  MeshRenderer* eye = nullptr;
};

TEST_F(SkinTest, TabCyclesTheSixSkinsOverTheBodyOnTheFrameOfEachRelease) {
  RerazuroMechMaterialChanger* skins = MakeMech();
  std::string script;
  // Round i presses Tab on frame 2 + 2i and releases it on the next: frames 2 and 3 for the first
  // round, 12 and 13 for the sixth.
  for (int i = 0; i < 6; ++i)
    script += std::to_string(2 + 2 * i) + " down tab\n" + std::to_string(3 + 2 * i) + " up tab\n";
  Play(script);
  // Runs frames 0 and 1, so that the loop below starts exactly on the first press.
  t.Frames(2);
  // The chest and the leg count as body because they wear the original material; the eye, in
  // "Glow", must stay out of the list.
  ASSERT_EQ(2u, skins->BodyRenderers.size());
  const char* expected[] = {"Desert", "Snow", "Green", "RedBlack", "Halloween", "Original"};
  for (int i = 0; i < 6; ++i) {
    t.Frames(1);  // pressed: nothing yet
    t.Frames(1);  // released: applied at once
    SCOPED_TRACE(expected[i]);
    // The cycle starts at 0, so release i leads to skin i + 1, and the sixth wraps round: (5 + 1)
    // % 6 = 0, the original.
    EXPECT_EQ(static_cast<RerazuroMechMaterialTypes>((i + 1) % 6), skins->ActiveMaterialType);
    EXPECT_EQ(expected[i], chest->sharedMaterialName());
    EXPECT_EQ(expected[i], leg->sharedMaterialName());
    EXPECT_EQ("Glow", eye->sharedMaterialName());
  }
}

TEST_F(SkinTest, ASkinChosenInTheSceneIsWornFromTheFirstFrameAndAnUnknownOneStays) {
  RerazuroMechMaterialChanger* green = MakeMech(GreenCammoMaterial);
  t.Frames(1);
  EXPECT_EQ("Green", chest->sharedMaterialName());
  EXPECT_EQ(GreenCammoMaterial, green->ActiveMaterialType);

  // From here chest, leg and eye point at the second mech's parts; the first mech stays in the
  // scene but is no longer checked. The value 9 lies outside the six skins, 0 to 5.
  RerazuroMechMaterialChanger* odd = MakeMech(static_cast<RerazuroMechMaterialTypes>(9));
  // The new script counts from the current frame: Tab goes down on the second frame from now and
  // up on the third, so the four frames below include both and one more. Even this press must not
  // move the type off 9.
  Play(std::to_string(input.frame() + 2) + " down tab\n" + std::to_string(input.frame() + 3) + " up tab\n");
  t.Frames(4);
  EXPECT_EQ(9, static_cast<int>(odd->DesiredMaterialType));
  EXPECT_EQ(9, static_cast<int>(odd->ActiveMaterialType));
  EXPECT_EQ("Original", chest->sharedMaterialName());  // no skin of that number: nothing applied
}

}  // namespace
}  // namespace game::test
