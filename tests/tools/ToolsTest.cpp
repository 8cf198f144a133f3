// The small tools: the look-sensitivity slider (both sensitivities, the stored value across runs), the two
// scene shortcuts and the annotation records.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/kit/KitPlayerTypes.h"
#include "platform/kit/ThirdPersonCamera.h"
#include "platform/persist/Database.h"
#include "platform/persist/SettingsStore.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UITypes.h"
#include "support/TempFolder.h"
#include "support/TestRuntime.h"
#include "tools/InspectorAnnotations.h"
#include "tools/SceneShortcuts.h"
#include "tools/TestScript.h"
#include "tools/ToolsTypes.h"

namespace game::tools_test {
namespace {

using namespace ih;

class SliderTest : public ::testing::Test {
 protected:
  SliderTest() {
    RegisterUITypes();
    RegisterKitPlayerTypes();
    RegisterToolsTypes();
  }
  // One run of the game on the database in `folder`: a camera, a slider from 1 to 20 at 5, the tool.
  struct Run {
    // The store, the camera and the slider are all in place before the tool's first frame, which
    // the constructor runs itself. A test can therefore check the restored values as soon as it
    // has a Run.
    explicit Run(const std::filesystem::path& folder) {
      rt->AddService(std::make_unique<SettingsStore>(std::make_shared<Database>(folder)));
      camera = rt->CreateObject("Camera")->AddComponent<ThirdPersonCamera>();
      slider = rt->CreateObject("Sensitivity")->AddComponent<Slider>();
      slider->minValue = 1;
      slider->maxValue = 20;
      // 5 is what the slider shows when nothing is stored. It differs from the 12.25 the first
      // test stores, so a restored value can't be mistaken for it.
      slider->SetValueWithoutNotify(5);
      tool = rt->CreateObject("Settings")->AddComponent<TestScript>();
      tool->state = camera;
      tool->slider = slider;
      rt.Frames(1);
    }
    // The raw pointers below point at objects this runtime created, so they are good only as long
    // as the Run is.
    ih::test::TestRuntime rt;
    ThirdPersonCamera* camera;
    Slider* slider;
    TestScript* tool;
  };
  // Belongs to the fixture, not to a Run, so a second Run in the same test opens the database the
  // first one left.
  ih::test::TempFolder folder;
};

TEST_F(SliderTest, MovingTheSliderSetsBothSensitivitiesAndTheValueHoldsInTheNextRun) {
  {
    // The inner block ends this run, with its runtime, before the next one opens the same folder.
    Run run(folder.Path());
    // Takes in both ends of the range, 1 and 20. All four values are exact in binary, so comparing
    // floats with EXPECT_EQ holds.
    for (float value : {7.5f, 1.0f, 20.0f, 12.25f}) {
      run.slider->SetValue(value);
      EXPECT_EQ(value, run.camera->state.xMouseSensitivity);
      EXPECT_EQ(value, run.camera->state.yMouseSensitivity);
    }
    run.slider->SetValue(40);  // the slider's own range is the only limit
    EXPECT_EQ(20.0f, run.camera->state.xMouseSensitivity);
    // Makes 12.25 the last value set, so the next run must find this one and not the 20 from the
    // line before.
    run.slider->SetValue(12.25f);
  }
  Run next(folder.Path());
  EXPECT_EQ(12.25f, next.slider->value);
  EXPECT_EQ(12.25f, next.camera->state.xMouseSensitivity);
  EXPECT_EQ(12.25f, next.camera->state.yMouseSensitivity);
}

TEST_F(SliderTest, WithNothingStoredTheCameraKeepsItsOwnSensitivity) {
  Run run(folder.Path());
  EXPECT_EQ(5.0f, run.slider->value);
  // Compared with a fresh CameraState: the slider's 5 must not reach the camera when nothing is
  // stored.
  EXPECT_EQ(CameraState{}.xMouseSensitivity, run.camera->state.xMouseSensitivity);
  run.tool->state = nullptr;  // a camera gone: the value is still kept
  run.slider->SetValue(9);
  EXPECT_EQ(9.0f, run.rt->Service<SettingsStore>()->GetFloat(TestScript::kStoredKey));
}

TEST(SceneShortcuts, TheyLoadTheFirstAndSecondSceneOfTheBuild) {
  RegisterToolsTypes();
  ih::test::TestRuntime t{"tools"};
  // Starting in the third scene makes both shortcuts below change the active scene, so neither
  // check can pass by standing still.
  ASSERT_TRUE(t->LoadSceneNow("Third"));
  const std::vector<std::string> build = t->BuildScenes();
  ASSERT_EQ(3u, build.size());
  auto* shortcuts = t->CreateObject("Shortcuts")->AddComponent<test>();
  t.Frames(1);
  // Called by name, as a message; the second shortcut below is called directly. Each load is
  // checked one frame after the call.
  ASSERT_TRUE(shortcuts->gameObject().SendMessage("Scene1"));
  t.Frames(1);
  EXPECT_EQ(build[1], t->activeScene());
  // Makes a new object in the scene just loaded instead of using the pointer from before the load.
  t->CreateObject("Shortcuts")->AddComponent<test>()->Scene();
  t.Frames(1);
  EXPECT_EQ(build[0], t->activeScene());
}

TEST(InspectorAnnotations, TheyCarryWhatTheyWereMadeWith) {
  EXPECT_EQ("", SeparatorAttribute().title);
  EXPECT_EQ("Leap", SeparatorAttribute("Leap").title);
  const vBarDisplayAttribute bar("maxHealth", true);
  EXPECT_EQ("maxHealth", bar.maxValueProperty);
  EXPECT_TRUE(bar.showJuntInPlayMode);
  const vHelpBoxAttribute help("Set in the scene", 2);
  EXPECT_EQ("Set in the scene", help.text);
  EXPECT_EQ(2, help.messageType);
  // Not passed to the constructor, so this checks the default.
  EXPECT_EQ(0, help.lineSpace);
}

}  // namespace
}  // namespace game::tools_test
