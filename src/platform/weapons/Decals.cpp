/*
 * Owns the list of enabled decals and the shared pools, and hides a decal when its life ends,
 * which frees its slot in whichever pool placed it.
 */
#include "platform/weapons/Decals.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/weapons/Decal.h"

namespace ih {

Decals& Decals::Of(Runtime& runtime) {
  if (Decals* decals = runtime.Service<Decals>()) return *decals;
  return runtime.AddService(std::make_unique<Decals>());
}

DecalPool* Decals::Pool(const TemplateRef& decal, int size) {
  if (!decal) return nullptr;
  std::unique_ptr<DecalPool>& pool = pools_[decal.name];
  if (!pool) pool = std::make_unique<DecalPool>(decal, size);
  // Room only grows: a request for 16 and then one for 8 leaves it at 16.
  if (pool->size < size) pool->size = size;
  return pool.get();
}

void Decals::FrameUpdate() {
  const float dt = RT().time().deltaTime;
  if (!(dt > 0)) return;
  // Backwards: a mark that hides leaves its place to the last one, which has had its turn.
  const std::vector<Decal*>& live = live_.items();
  for (size_t i = live.size(); i-- > 0;) {
    Decal* decal = live[i];
    // SetActive(false) reaches Decal::OnDisable, which removes the mark from the list being
    // walked.
    if (!decal->Age(dt)) decal->gameObject().SetActive(false);
  }
}

void Decals::ReportCounters(CounterSink& sink) const {
  sink.Count("decals", static_cast<int64_t>(liveCount()));
}

}  // namespace ih
