/*
 * Checks the timed parts of scene loading: the wait that fills a bar and then loads a level, the
 * cover that removes itself, and the button that loads a scene. The tests step the clock to just
 * before and just after a deadline, so they catch a change that comes too early as well as one
 * that comes too late. Several begin with a time scale of 0, as after leaving a paused game.
 */
#include "frontend/FrontendFixture.h"
#include "frontend/SceneToLoad.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace game::test {
namespace {

using LoadingTest = FrontendTest;

TEST_F(LoadingTest, TheLevelLoadsAfterThreeSecondsOfGameTimeWhileTheBarFills) {
  // The pause has to be set before the scene is entered, or some of the wait would already run.
  run->t->SetTimeScale(0);
  run->Enter("LoadingWait");
  const ih::Image& bar = *run->Object("Bar")->GetComponent<ih::Image>();
  run->t.Seconds(10);
  EXPECT_EQ("LoadingWait", run->t->activeScene()) << "a paused game time holds the wait";
  EXPECT_FLOAT_EQ(0, bar.fillAmount());

  run->t->SetTimeScale(1);
  run->t.Seconds(1.5f);
  // Half of the three seconds has passed, so the bar is half full; the tolerance allows for whole
  // frames.
  EXPECT_NEAR(0.5f, bar.fillAmount(), 0.02f);
  // Now 2.9 seconds in, just short of the end; the 0.15 added below makes 3.05.
  run->t.Seconds(1.4f);
  EXPECT_EQ("LoadingWait", run->t->activeScene());
  run->t.Seconds(0.15f);
  EXPECT_EQ("Target", run->t->activeScene());
}

TEST_F(LoadingTest, TheLoadingSceneEnteredFromAPauseMovesOnOnceItsCoverStarts) {
  run->t->SetTimeScale(0);
  run->Enter("Loading");
  // The cover sets the time scale back to 1. Without that the wait, which runs on game time, would
  // never end.
  EXPECT_FLOAT_EQ(1, run->t->time().timeScale);
  run->t.Seconds(3.05f);
  EXPECT_EQ("MainScene", run->t->activeScene());
}

TEST_F(LoadingTest, TheCoverRemovesItselfAfterSevenSeconds) {
  run->t->SetTimeScale(0);
  run->Enter("Cover");
  EXPECT_FLOAT_EQ(1, run->t->time().timeScale);
  const ih::Ref<ih::GameObject> cover = run->Object("Cover");
  run->t.Seconds(6.9f);
  EXPECT_TRUE(cover);
  // Brings the total to 7.05 seconds, just past the cover's seven.
  run->t.Seconds(0.15f);
  EXPECT_FALSE(cover);
}

TEST_F(LoadingTest, ASceneButtonLoadsItsSceneOnClick) {
  run->Enter("SceneButton");
  const ih::GameObject& go = *run->Object("Go");
  EXPECT_EQ(go.GetComponent<ih::Button>(), go.GetComponent<SceneToLoad>()->thisButton.get());
  // A SceneToLoad on an object without a button is reported by name and does not stop the scene
  // from starting.
  EXPECT_TRUE(run->t.log().Contains("SceneToLoad on 'Plain': the object has no Button"));

  run->Click("Go");
  run->t.Frames(1);
  EXPECT_EQ("Target", run->t->activeScene());
}

}  // namespace
}  // namespace game::test
