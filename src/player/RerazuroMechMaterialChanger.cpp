/*
 * Keeps a wanted and an active skin and brings the second in line with the first. Start collects
 * the body's renderers by comparing material names, Tab moves the wanted skin on, and Update
 * notices the difference and hands the matching material to the collected renderers.
 */
#include "player/RerazuroMechMaterialChanger.h"

#include "platform/input/Input.h"
#include "platform/render/MeshRenderer.h"

namespace game {

using namespace ih;
using enum RerazuroMechMaterialTypes;

// The table is static, so the returned span stays valid after the call.
std::span<const EnumName> EnumNames(RerazuroMechMaterialTypes) {
  static const EnumName kNames[] = {{"SciFiOriginal", 0},     {"DesertMaterial", 1},
                                    {"SnowCammoMaterial", 2}, {"GreenCammoMaterial", 3},
                                    {"RedBlackMaterial", 4},  {"HalloweenMaterial", 5}};
  return kNames;
}

void RerazuroMechMaterialChanger::Fields(FieldVisitor& v) {
  v("DevilMechBodyMaterial", DevilMechBodyMaterial);
  v("DesertBodyMaterial", DesertBodyMaterial);
  v("SnowCammoBodyMaterial", SnowCammoBodyMaterial);
  v("GreenCammoBodyMaterial", GreenCammoBodyMaterial);
  v("RedBlackBodyMaterial", RedBlackBodyMaterial);
  v("HalloweenBodyMaterial", HalloweenBodyMaterial);
  v("ActiveMaterialType", ActiveMaterialType);
  v("DesiredMaterialType", DesiredMaterialType);
}

// The match relies on the renderers still wearing the original skin, so it has to happen before
// the first switch.
void RerazuroMechMaterialChanger::Start() {
  BodyRenderers.clear();
  std::vector<MeshRenderer*> renderers;
  gameObject().GetComponentsInChildren<MeshRenderer>(renderers);
  for (MeshRenderer* renderer : renderers)
    if (renderer->sharedMaterialName() == DevilMechBodyMaterial.asset) BodyRenderers.emplace_back(renderer);
}

void RerazuroMechMaterialChanger::Update() {
  if (Input::GetKeyUp("tab")) {
    const int next = static_cast<int>(DesiredMaterialType) + 1;
    // From 5 the next value is 6, which wraps to 0. A value outside 0..5 fails the range test and
    // Tab leaves it alone.
    if (next >= 1 && next <= 6) DesiredMaterialType = static_cast<RerazuroMechMaterialTypes>(next % 6);
  }
  // Comparing here, not in the key branch, also applies a skin that was set by the scene's fields.
  if (DesiredMaterialType != ActiveMaterialType) UpdateMaterials();
}

const MaterialRef* RerazuroMechMaterialChanger::MaterialOf(RerazuroMechMaterialTypes type) const {
  switch (type) {
    case SciFiOriginal:
      return &DevilMechBodyMaterial;
    case DesertMaterial:
      return &DesertBodyMaterial;
    case SnowCammoMaterial:
      return &SnowCammoBodyMaterial;
    case GreenCammoMaterial:
      return &GreenCammoBodyMaterial;
    case RedBlackMaterial:
      return &RedBlackBodyMaterial;
    case HalloweenMaterial:
      return &HalloweenBodyMaterial;
  }
  return nullptr;
}

void RerazuroMechMaterialChanger::UpdateMaterials() {
  // Recorded before the lookup, so a value without a material is tried once and not again every
  // frame.
  ActiveMaterialType = DesiredMaterialType;
  if (const MaterialRef* material = MaterialOf(ActiveMaterialType)) UpdateBodyMaterials(*material);
}

void RerazuroMechMaterialChanger::UpdateBodyMaterials(const MaterialRef& materialToUse) {
  // A reference that is empty by now is skipped.
  for (const Ref<MeshRenderer>& renderer : BodyRenderers)
    if (renderer) renderer->SetMaterial(materialToUse);
}

}  // namespace game
