// Drawing a body between its physics steps: steadily at any frame rate, a teleport at once, and the
// children it carries where the body is drawn.
#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "platform/physics/StepSmoother.h"
#include "support/TestRuntime.h"

namespace ih::test {
namespace {

class StepSmootherTest : public ::testing::Test {
 protected:
  // One frame of `dt` as the runtime runs it: the steps that are due (the body moving 1 along z in
  // each), then the frame.
  void Frame(float dt) {
    time.deltaTime = dt;
    due += dt;
    while (due + 1e-6f >= time.fixedDeltaTime) {
      due -= time.fixedDeltaTime;
      smoother.BeforeStep(body->transform());
      body->transform().Translate({0, 0, 1}, Space::World);
    }
    smoother.Frame(body->transform(), time);
  }

  TestRuntime t;
  GameObject* body = t->CreateObject("Body");
  TimeState time;
  float due = 0;
  StepSmoother smoother;
};

TEST_F(StepSmootherTest, TheBodyIsDrawnMovingSteadilyWhateverTheFrameRate) {
  for (float rate : {60.0f, 144.0f, 30.0f}) {
    SCOPED_TRACE(rate);
    smoother.Reset(body->transform());
    for (int i = 0; i < 20; ++i) Frame(1 / rate);  // the step clocks fall into line
    float last = smoother.position().z;
    for (int i = 0; i < 30; ++i) {
      Frame(1 / rate);
      EXPECT_NEAR(50 / rate, smoother.position().z - last, 0.02f) << "frame " << i;
      EXPECT_LE(smoother.position().z, body->transform().position().z) << "never ahead of physics";
      last = smoother.position().z;
    }
  }
}

TEST_F(StepSmootherTest, ATeleportIsDrawnAtOnceAndCarriedChildrenFollowTheDrawnBody) {
  GameObject* model = t->CreateObject("Model", body);
  model->transform().SetLocalPosition({0, 1, 0});
  smoother.Reset(body->transform());
  smoother.Carry(model->transform());
  for (int i = 0; i < 10; ++i) Frame(1.0f / 60);
  EXPECT_NEAR(0, glm::distance(smoother.position() + Vec3(0, 1, 0), model->transform().position()), 1e-4f);
  EXPECT_GT(glm::distance(body->transform().position(), model->transform().position() - Vec3(0, 1, 0)), 0.1f)
      << "the model is drawn behind the body, where the picture has it";

  smoother.BeforeStep(body->transform());
  body->transform().SetPosition({40, 0, 0});
  smoother.Frame(body->transform(), time);
  EXPECT_EQ(Vec3(40, 0, 0), smoother.position()) << "not slid across the level";
}

}  // namespace
}  // namespace ih::test
