#include "platform/kit/EnemyHitFlash.h"

namespace ih {

void EnemyHitFlash::Capture(GameObject& root) {
  Stop();
  std::vector<MeshRenderer*> renderers;
  root.GetComponentsInChildren<MeshRenderer>(renderers, true);
  entries_.clear();
  entries_.reserve(renderers.size());
  for (MeshRenderer* r : renderers) entries_.push_back({r, r->hasColorOverride(), r->color()});
}

void EnemyHitFlash::Start(Color color, float seconds) {
  if (seconds <= 0) return;
  // The colours to give back are the ones captured, so a flash that starts during another one does not
  // take the flash colour for the model's own.
  for (Entry& e : entries_)
    if (MeshRenderer* r = e.renderer.get()) r->SetColor(color);
  left_ = seconds;
}

void EnemyHitFlash::Update(float dt) {
  if (left_ <= 0) return;
  left_ -= dt;
  if (left_ <= 0) Restore();
}

void EnemyHitFlash::Stop() {
  if (left_ > 0) Restore();
}

void EnemyHitFlash::Restore() {
  left_ = 0;
  for (Entry& e : entries_) {
    MeshRenderer* r = e.renderer.get();
    if (!r) continue;
    if (e.hadOverride)
      r->SetColor(e.color);
    else
      r->ClearColorOverride();
  }
}

}  // namespace ih
