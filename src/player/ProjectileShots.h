// The game's projectiles as pooled shots. Each projectile template (one carrying a ProjectileMoveScript)
// is read once into an archetype and becomes a kind of the shot pool; placing such a template with
// Runtime::Spawn launches a shot of its kind instead of copying it. The launch and impact rules are
// ProjectileMoveScript's: the scatter, the muzzle flash and shot sound; at the first impact the hit
// sound, the hit effect and the player's bullet hole; at every impact the damage, tags and rampage hits.
// Muzzle flashes and hit effects are kept copies, shown again and again; each kind's sounds play on one
// speaker of the template's sound settings. The look of every shot (its meshes while it flies, its trails
// until they fade) is drawn from the pool; shots closer to the main camera than kNearCamera are not drawn,
// so the player's own shot never fills the screen as it leaves.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/System.h"
#include "platform/core/TemplatePool.h"
#include "platform/render/RenderWorld.h"
#include "platform/weapons/ShotPool.h"
#include "player/ProjectileArchetype.h"

namespace ih {
class Runtime;
}

namespace game {

class ProjectileMoveScript;

class ProjectileShots final : public ih::System, public ih::DrawSource {
 public:
  static constexpr float kNearCamera = 3;  // units

  explicit ProjectileShots(ih::Runtime& runtime);
  ~ProjectileShots() override;
  // The runtime's, made on first use (with the shot pool).
  static ProjectileShots& Of(ih::Runtime& runtime);
  // Runtime::Spawn's stand-in: launches `templ` when it is a projectile.
  static bool StandIn(ih::Runtime& runtime, const ih::TemplateRef& templ, ih::Vec3 position,
                      ih::Quat rotation);

  // Launches a shot of `templ` from a placement; false (nothing done) when `templ` is not a projectile.
  bool Launch(const ih::TemplateRef& templ, ih::Vec3 position, ih::Quat rotation);
  // Flies `projectile`, an object already placed, on as a pooled shot; its object is removed at the end
  // of the frame.
  void TakeOver(ProjectileMoveScript& projectile);

  // The archetype of template `name`, once read; null when it is not a projectile (or not read yet).
  const ProjectileArchetype* ArchetypeOf(const std::string& name) const;

  void FrameUpdate() override;
  void ReportCounters(ih::CounterSink& sink) const override;
  void DrawMeshes(ih::DrawSink& sink) override;
  void DrawParticles(ih::DrawSink& sink) override;

 private:
  class Kind;
  Kind* KindOf(const ih::TemplateRef& templ);
  Kind& KindFor(ProjectileArchetype archetype);
  void Launch(Kind& kind, ih::Vec3 position, ih::Quat rotation, ih::Vec3 offset);
  Kind* Ours(const ih::Shot& shot) const;

  ih::Runtime& runtime_;
  ih::ShotPool& pool_;
  std::vector<std::unique_ptr<Kind>> kinds_;
  std::vector<Kind*> byShotKind_;                  // the pool's kinds that are ours
  std::unordered_map<std::string, Kind*> byName_;  // template name: its kind, null when not a projectile
  ih::TemplatePool effects_;
};

}  // namespace game
