// Dresses a model in a livery: a mech in its paint job, the hover-bike's rider and the hangar's pilot in
// a pilot skin. Each renderer below the model whose own material plays a role of the catalogue takes the
// scheme's material for that role, or its own again when the scheme leaves the role alone.
//
// When it starts it puts on what is stored for its mech (unless the hangar dressed it already): a mech
// names itself (`mech`); the rider, who has no mech of its own, follows the mech chosen for play, the
// character "PlayerIndex" names in the catalogue's store order.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/MeshRenderer.h"
#include "store/LiveryCatalogue.h"

namespace game {

class LiveryPainter : public ih::Component {
 public:
  LiveryKind kind = LiveryKind::PaintJob;
  std::string mech;                                       // catalogue id; empty: the mech chosen for play
  std::string catalogue = LiveryCatalogue::kDefaultName;  // assets/data/NAME.json

  static void Describe(ih::TypeBuilder<LiveryPainter>& t);
  void Fields(ih::FieldVisitor& v) override;
  void Start() override;

  // Puts on scheme `scheme` of the kind (the default when there is no such scheme).
  void Wear(int scheme);
  // The scheme worn, or -1 before anything was put on.
  int worn() const { return worn_; }
  // The mech whose livery this is: `mech`, or the one "PlayerIndex" names; empty when there is none.
  std::string Mech() const;

 private:
  struct Part {
    ih::Ref<ih::MeshRenderer> renderer;
    std::string own;  // the material it came with
    int role;
  };
  void CollectParts(const LiveryCatalogue& livery);

  std::vector<Part> parts_;
  bool collected_ = false;
  int worn_ = -1;
};

}  // namespace game
