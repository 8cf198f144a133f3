// Switches the mech's body between six skins with the Tab key. The body is every renderer below the mech
// that wears the original skin when the mech starts; other parts (joints, eyes) keep their materials.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "player/RerazuroMechMaterialTypes.h"

namespace ih {
class MeshRenderer;
}

namespace game {

class RerazuroMechMaterialChanger : public ih::Component {
 public:
  ih::MaterialRef DevilMechBodyMaterial;  // the original skin; also marks the body's renderers
  ih::MaterialRef DesertBodyMaterial;
  ih::MaterialRef SnowCammoBodyMaterial;
  ih::MaterialRef GreenCammoBodyMaterial;
  ih::MaterialRef RedBlackBodyMaterial;
  ih::MaterialRef HalloweenBodyMaterial;
  std::vector<ih::Ref<ih::MeshRenderer>> BodyRenderers;  // found before the first frame
  RerazuroMechMaterialTypes ActiveMaterialType = RerazuroMechMaterialTypes::SciFiOriginal;
  RerazuroMechMaterialTypes DesiredMaterialType = RerazuroMechMaterialTypes::SciFiOriginal;

  void Fields(ih::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  void UpdateMaterials();
  void UpdateBodyMaterials(const ih::MaterialRef& materialToUse);

 private:
  // The skin's material; null for a value outside the six.
  const ih::MaterialRef* MaterialOf(RerazuroMechMaterialTypes type) const;
};

}  // namespace game
