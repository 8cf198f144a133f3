/*
 * Makes the player-side classes known to the platform under their names. One function fills two
 * registries, one for components and one for animation state behaviours, and installs the hook
 * through which spawning a projectile template launches a pooled shot. Each name string equals its
 * class name.
 */
#include "player/PlayerTypes.h"

#include "platform/anim/StateBehaviourRegistry.h"
#include "platform/core/Runtime.h"
#include "platform/core/TypeRegistry.h"
#include "player/AllAttacks.h"
#include "player/AllAttacksManager.h"
#include "player/AnimationAttack.h"
#include "player/AttackEvents.h"
#include "player/BikeCamera.h"
#include "player/BikeController.h"
#include "player/BikeControls.h"
#include "player/BikeEffects.h"
#include "player/BikeRampage.h"
#include "player/CameraRayCaster.h"
#include "player/FireControl.h"
#include "player/HitSounds.h"
#include "player/MouseRotator.h"
#include "player/PlayerAnimAttack.h"
#include "player/ProjectileMoveScript.h"
#include "player/ProjectileShots.h"
#include "player/RerazuroCameraController.h"
#include "player/RerazuroCameraZoom.h"
#include "player/RerazuroFollowTargetPos.h"
#include "player/RerazuroMechAnimator.h"
#include "player/RerazuroMechDemoGUI.h"
#include "player/RerazuroMechMaterialChanger.h"
#include "player/RotateController.h"
#include "player/SmoothLookAt.h"
#include "player/StaticGunShooting.h"
#include "player/TargetFollow.h"

namespace game {

void RegisterPlayerTypes() {
  ih::TypeRegistry& registry = ih::TypeRegistry::Global();
  // StandIn returns true when it launched a pooled shot for the template and false when the
  // template's root carries no ProjectileMoveScript. Code that spawns a template, such as
  // CameraRayCaster::Fire, thus reaches the pool without knowing about it.
  ih::Runtime::SetSpawnStandIn(&ProjectileShots::StandIn);
  registry.Register<RerazuroCameraController>("RerazuroCameraController");
  registry.Register<RerazuroCameraZoom>("RerazuroCameraZoom");
  registry.Register<RerazuroFollowTargetPos>("RerazuroFollowTargetPos");
  registry.Register<MouseRotator>("MouseRotator");
  registry.Register<SmoothLookAt>("SmoothLookAt");
  registry.Register<TargetFollow>("TargetFollow");
  registry.Register<RotateController>("RotateController");

  // The mech showcase: keyboard driver with its leap, help overlay and skins.
  registry.Register<RerazuroMechAnimator>("RerazuroMechAnimator");
  registry.Register<RerazuroMechDemoGUI>("RerazuroMechDemoGUI");
  registry.Register<RerazuroMechMaterialChanger>("RerazuroMechMaterialChanger");
  // Aiming, shooting and attack sequencing.
  registry.Register<CameraRayCaster>("CameraRayCaster");
  // Needed although shots fly pooled: ProjectileArchetype::Read recognises a projectile by this
  // component on the root of the built template, and without it no kind of shot is made.
  registry.Register<ProjectileMoveScript>("ProjectileMoveScript");
  registry.Register<StaticGunShooting>("StaticGunShooting");
  registry.Register<FireControl>("FireControl");
  registry.Register<AllAttacks>("AllAttacks");
  registry.Register<AllAttacksManager>("AllAttacksManager");
  registry.Register<AttackEvents>("AttackEvents");
  registry.Register<HitSounds>("HitSounds");
  // The hover-bike.
  registry.Register<BikeController>("BikeController");
  registry.Register<BikeControls>("BikeControls");
  registry.Register<BikeCamera>("BikeCamera");
  registry.Register<BikeEffects>("BikeEffects");
  registry.Register<BikeRampage>("BikeRampage");
  // State behaviours derive from StateBehaviour and not from Component, so they go to a registry
  // of their own.
  ih::StateBehaviourRegistry::Register<AnimationAttack>("AnimationAttack");
  ih::StateBehaviourRegistry::Register<PlayerAnimAttack>("PlayerAnimAttack");
}

}  // namespace game
