/*
 * Tracks one mark's age and turns it into opacity. Awake records the template's scale and colours,
 * Restart begins a life from them, and the Decals service calls Age on enabled marks, since
 * OnEnable and OnDisable join and leave its live list.
 */
#include "platform/weapons/Decal.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/weapons/Decals.h"

namespace ih {

namespace {

// The colour a renderer draws with: its own, else its material's (white without a render back end, where
// nothing is drawn anyway).
Color DrawnColor(const MeshRenderer& renderer) {
  if (renderer.hasColorOverride()) return renderer.color();
  if (RenderSystem* render = RT().Service<RenderSystem>())
    return render->materials().Get(render->materials().Find(renderer.sharedMaterialName())).color;
  return {};
}

}  // namespace

void Decal::Fields(FieldVisitor& v) {
  v("lifetime", lifetime);
  v("fadeTime", fadeTime);
  v("sizeVariation", sizeVariation);
  v("randomRoll", randomRoll);
}

void Decal::Awake() {
  baseScale_ = transform().localScale();
  std::vector<MeshRenderer*> found;
  gameObject().GetComponentsInChildren(found, true);
  renderers_.clear();
  for (MeshRenderer* renderer : found) renderers_.push_back({renderer, DrawnColor(*renderer)});
}

void Decal::OnEnable() {
  Decals::Of(RT()).live_.Join(this, liveIndex_);
}

void Decal::OnDisable() {
  // Looks the service up without Decals::Of, which would create one just to leave it.
  if (Decals* decals = RT().Service<Decals>()) decals->live_.Leave(liveIndex_);
}

void Decal::Restart(float scale) {
  age_ = 0;
  Random& random = RT().random();
  const float shrink = 1 - std::clamp(sizeVariation, 0.0f, 1.0f) * random.Value();
  // Scales from the recorded size, not the current one, so reuse does not shrink a mark further. A
  // sizeVariation of 0.2 gives 0.8 to 1 times the size.
  transform().SetLocalScale(baseScale_ * (scale * shrink));
  if (randomRoll) transform().Rotate(kUp, random.Range(0.0f, 360.0f));
  ApplyOpacity(1);
}

float Decal::opacity() const {
  if (lifetime <= 0 || age_ < lifetime - fadeTime) return 1;
  if (age_ >= lifetime || fadeTime <= 0) return 0;
  // With lifetime 10 and fadeTime 2, age 9 gives (10 - 9) / 2 = 0.5.
  return (lifetime - age_) / fadeTime;
}

bool Decal::Age(float dt) {
  age_ += dt;
  if (lifetime > 0 && age_ >= lifetime) return false;
  const float now = opacity();
  if (now != shownOpacity_) ApplyOpacity(now);
  return true;
}

void Decal::ApplyOpacity(float opacity) {
  shownOpacity_ = opacity;
  for (Tinted& tinted : renderers_) {
    Color color = tinted.color;
    // Multiplies the recorded alpha, so successive fade steps do not compound.
    color.a *= opacity;
    tinted.renderer->SetColor(color);
  }
}

}  // namespace ih
