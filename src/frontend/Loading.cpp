/*
 * Waits a fixed time and then changes scene, with the bar and the delayed call both timed by
 * kWaitSeconds.
 */
#include "frontend/Loading.h"

#include "platform/core/Runtime.h"
#include "platform/ui/Image.h"

namespace game {

void Loading::Describe(ih::TypeBuilder<Loading>& t) {
  t.Op<&Loading::LoadScene>("LoadScene");
}

void Loading::Fields(ih::FieldVisitor& v) {
  v("sceneName", sceneName);
  v("progressBar", progressBar);
}

void Loading::Start() {
  startTime_ = ih::Time().time;
  if (progressBar) progressBar->SetFillAmount(0);
  // Uses the name registered in Describe, so the two strings must match.
  Invoke("LoadScene", kWaitSeconds);
}

void Loading::Update() {
  if (progressBar)
    progressBar->SetFillAmount(static_cast<float>((ih::Time().time - startTime_) / kWaitSeconds));
}

void Loading::LoadScene() {
  ih::RT().LoadScene(sceneName);
}

}  // namespace game
