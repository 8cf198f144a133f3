// Thrown pieces: what an explosion throws (generated shards, or the parts of what it destroyed) flies with
// physics for a while, then shrinks away and is gone. A Fragment is such a piece: it lives `lifetime`
// seconds, the last `fadeTime` of them shrinking its look to nothing. The FragmentPool throws them: it
// keeps at most `capacity` pieces of its own and reuses them (a hidden one first, else a new one while
// there is room, else the oldest still flying), so a chain of explosions cannot flood the physics; its
// pieces lie on the "ignore casts" layer, so shots pass them by. No Fragment has a frame hook: the pool
// ages every live one, its own and those placed in scenes, in one pass.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/System.h"
#include "platform/render/RenderWorld.h"

namespace ih {

class BoxCollider;
class MeshRenderer;
class Rigidbody;
class Runtime;

class Fragment final : public Component {
 public:
  float lifetime = 5;    // seconds in all
  float fadeTime = 1;    // the last seconds, over which its look shrinks away
  Ref<GameObject> look;  // what shrinks; unset: its first child, else the object itself (keep the body's
                         // colliders off what shrinks, or the body is rebuilt every frame of the fade)

  // Starts its life again, its look at full size.
  void Restart();

  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class FragmentPool;
  // Ages it by `dt`; false once its life is over.
  bool Age(float dt);
  Transform& lookTransform() const;

  Vec3 lookScale_{1};
  float age_ = 0;
  bool pooled_ = false;  // one of the pool's own pieces: hidden at its end, not removed
  uint32_t liveIndex_ = LiveList<Fragment>::kNone;
};

// One piece to throw.
struct FragmentThrow {
  Vec3 position{0};  // of its box's centre
  Quat rotation{1, 0, 0, 0};
  Vec3 size{0.3f};  // of its box, in world units
  // The scale its mesh is drawn at, and where the mesh sits in its box; unset: the mesh is the unit box.
  std::optional<Vec3> lookScale;
  Vec3 lookOffset{0};
  std::string mesh = "Box";
  std::string material;        // empty: the renderer's default
  std::optional<Color> color;  // its own colour, over the material's
  Vec3 velocity{0};
  Vec3 spin{0};  // radians per second about the world axes
  float mass = 1;
  float lifetime = 5;
  float fadeTime = 1;
};

class FragmentPool final : public System {
 public:
  static constexpr int kDefaultCapacity = 96;

  static FragmentPool& Of(Runtime& runtime);

  int capacity = kDefaultCapacity;  // pieces of its own alive at once, at most

  // Throws a piece; null when the capacity is 0.
  GameObject* Throw(const FragmentThrow& piece);
  // Live pieces: the pool's own that fly or fade now.
  size_t aliveCount() const;
  // Every live Fragment, the pool's and those of scenes.
  size_t fragmentCount() const { return live_.items().size(); }
  // Pieces the pool has made so far (alive or hidden).
  size_t madeCount() const { return pieces_.size(); }

  void FrameUpdate() override;
  void SceneLoaded() override { pieces_.clear(); }
  void ReportCounters(CounterSink& sink) const override;

 private:
  friend class Fragment;
  struct Piece {
    Ref<GameObject> root;        // the body: box collider and rigid body
    Ref<MeshRenderer> renderer;  // on its child, the look
    Ref<BoxCollider> box;
    Ref<Rigidbody> body;
    Ref<Fragment> fragment;
    uint64_t thrown = 0;  // when it was last thrown, in throws of this pool
  };
  Piece* NextPiece();
  Piece* MakePiece();

  LiveList<Fragment> live_;
  std::vector<Piece> pieces_;
  uint64_t throws_ = 0;
};

}  // namespace ih
