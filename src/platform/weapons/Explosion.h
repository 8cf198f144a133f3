// A blast, on an explosion's object (its flames and smoke beside it): when it goes off it damages what
// lies within `radius` through Damageable, falling off from the centre (by (1 - d/radius)^falloff), gives
// the rigid bodies in range an impulse away from it, shakes a camera that is near, sounds, scorches the
// surface under it, and throws fragments: shards it makes, and the parts of the object it destroyed.
// With lineOfSight, what is behind a wall as seen from the centre is neither hurt nor pushed.
//
// It goes off in its first frame by itself (detonateOnStart); code that places one can set it off at once
// with Detonate, telling it what it destroys. Its object is removed `removeAfter` seconds later.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Material.h"

namespace ih {

class Collider;
class Damageable;
class Rigidbody;

struct FragmentBurst {
  int shards = 0;  // generated pieces thrown from the centre
  std::string shardMesh = "Box";
  MaterialRef shardMaterial;
  Color shardColor{0.24f, 0.22f, 0.2f, 1};
  float shardSize = 0.25f;     // metres along each side, before the variation
  float sizeVariation = 0.6f;  // share by which a shard may come out smaller
  bool fromMesh = true;        // what it destroys breaks into its own parts
  int maxParts = 24;           // parts of a destroyed object thrown, at most
  float speed = 9;             // metres per second at the centre; parts further out get less
  float spin = 8;              // radians per second, at most
  float lifetime = 4;
  float fadeTime = 1;

  void Fields(FieldVisitor& v) {
    v("shards", shards);
    v("shardMesh", shardMesh);
    v("shardMaterial", shardMaterial);
    v("shardColor", shardColor);
    v("shardSize", shardSize);
    v("sizeVariation", sizeVariation);
    v("fromMesh", fromMesh);
    v("maxParts", maxParts);
    v("speed", speed);
    v("spin", spin);
    v("lifetime", lifetime);
    v("fadeTime", fadeTime);
  }
};

class Explosion final : public Component {
 public:
  float radius = 6;
  float damage = 60;        // at the centre
  float falloff = 1;        // 1 falls off linearly to the edge, 2 faster, 0 not at all
  float force = 10;         // impulse at the centre on a body in range
  float upwardLift = 0.4f;  // share of the push turned upwards
  bool lineOfSight = true;
  std::vector<int> layers;  // what it can reach and what blocks it; empty: every layer but "ignore casts"
  float shakeRadius = 30;   // a main camera nearer than this shakes
  float shake = 0.8f;       // trauma given to a camera at the centre, 0..1
  AudioClip sound;
  float volume = 1;
  TemplateRef scorch;  // a decal laid on the surface under it
  float scorchSize = 1;
  int scorchCount = 12;  // scorch marks of this template kept in the scene
  FragmentBurst fragments;
  bool detonateOnStart = true;
  float removeAfter = 3;  // seconds after it goes off; 0 keeps the object

  // Goes off where it stands (once); `destroyed` breaks into pieces and is spared the blast.
  void Detonate() { Detonate(nullptr); }
  void Detonate(GameObject* destroyed);
  // Share of the blast at `distance` from the centre: 1 there, down to 0 at the radius.
  float FalloffAt(float distance) const;
  bool detonated() const { return detonated_; }
  // Of the last blast: what it damaged, and the bodies it pushed.
  int damagedCount() const { return damaged_; }
  int pushedCount() const { return pushed_; }

  // Who set it off: the source of its damage. Set by code before it goes off.
  Ref<GameObject> source;

  void Fields(FieldVisitor& v) override;
  static void Describe(TypeBuilder<Explosion>& t);
  void Start() override;

 private:
  struct Reached {
    Collider* collider;
    Vec3 point;  // the nearest point of its shape to the centre
    float distance;
  };
  uint32_t layerMask() const;
  // Whether the centre sees `point` on `target`'s body, with nothing else in between.
  bool Sees(Vec3 centre, const Reached& reached) const;
  void Hurt(Vec3 centre);
  void Shake(Vec3 centre) const;
  void Scorch(Vec3 centre);
  void ThrowShards(Vec3 centre);
  void ThrowParts(Vec3 centre, GameObject& destroyed);

  bool detonated_ = false;
  int damaged_ = 0;
  int pushed_ = 0;
  std::vector<Collider*> overlaps_;
  std::vector<Reached> reached_;
  std::vector<Damageable*> hurt_;
  std::vector<Rigidbody*> pushedBodies_;
};

}  // namespace ih
