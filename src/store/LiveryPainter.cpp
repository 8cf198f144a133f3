/*
 * Swaps materials on the renderers below a model to show a livery scheme. Start looks up the
 * scheme in use for the mech and passes it to Wear, which other code may also call directly, even
 * before Start. The first Wear that finds schemes records the renderers with their original
 * materials, and later calls work from that record.
 */
#include "store/LiveryPainter.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/persist/SettingsStore.h"
#include "store/LiveryChoices.h"

namespace game {

void LiveryPainter::Describe(ih::TypeBuilder<LiveryPainter>& t) {
  t.Op<&LiveryPainter::Wear>("Wear");
}

void LiveryPainter::Fields(ih::FieldVisitor& v) {
  v("kind", kind);
  v("mech", mech);
  v("catalogue", catalogue);
}

std::string LiveryPainter::Mech() const {
  if (!mech.empty()) return mech;
  ih::SettingsStore* settings = ih::RT().Service<ih::SettingsStore>();
  const std::vector<std::string>& mechs = LiveryCatalogue::Of(catalogue).mechs;
  // Without a settings store the first mech is taken. With three mechs, indexes 0 to 2 are valid,
  // while 3 is logged and gives an empty name.
  const int index = settings ? settings->GetInt("PlayerIndex") : 0;
  if (index >= 0 && index < static_cast<int>(mechs.size())) return mechs[static_cast<size_t>(index)];
  if (!mechs.empty())
    ih::Log("Liveries: stored PlayerIndex " + std::to_string(index) + " names no mech of '" + catalogue +
            "'; " + gameObject().name() + " keeps its own look");
  return {};
}

void LiveryPainter::Start() {
  if (worn_ >= 0) return;  // the hangar dressed it already
  ih::SettingsStore* settings = ih::RT().Service<ih::SettingsStore>();
  const std::string whose = Mech();
  if (!settings || whose.empty()) return;
  const LiveryCatalogue& livery = LiveryCatalogue::Of(catalogue);
  Wear(LiveryChoices(livery, *settings).InUse(kind, whose, true));
}

// Must run before any material is replaced: it reads each renderer's current material as its own
// and finds the role from it. Renderers whose material plays no role are left out and keep their
// look.
void LiveryPainter::CollectParts(const LiveryCatalogue& livery) {
  collected_ = true;
  std::vector<ih::MeshRenderer*> renderers;
  gameObject().GetComponentsInChildren(renderers, true);
  for (ih::MeshRenderer* renderer : renderers) {
    const int role = livery.RoleOf(renderer->sharedMaterialName());
    if (role >= 0) parts_.push_back({renderer, renderer->sharedMaterialName(), role});
  }
}

void LiveryPainter::Wear(int scheme) {
  const LiveryCatalogue& livery = LiveryCatalogue::Of(catalogue);
  const std::vector<LiveryScheme>& schemes = livery.Schemes(kind);
  if (schemes.empty()) return;
  if (scheme < 0 || scheme >= static_cast<int>(schemes.size())) scheme = 0;
  if (!collected_) CollectParts(livery);
  const LiveryScheme& wearing = schemes[static_cast<size_t>(scheme)];
  for (const Part& part : parts_) {
    if (!part.renderer) continue;
    const std::string* material = wearing.MaterialFor(livery.roles[static_cast<size_t>(part.role)].role);
    // Falling back to the recorded material undoes the previous scheme. If one scheme paints a
    // role and the next does not, the original returns instead of the old paint staying on.
    const std::string& wanted = material ? *material : part.own;
    if (part.renderer->sharedMaterialName() != wanted) part.renderer->SetMaterial(0, wanted);
  }
  // Any value from 0 up makes a later Start leave the model alone.
  worn_ = scheme;
}

}  // namespace game
