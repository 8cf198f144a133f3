// A mark laid on a surface (a bullet hole, a scorch mark, a beam's burn): a flat quad in its object's x-z
// plane, facing +y, that a DecalPool places where something hit. It lives `lifetime` seconds, fading out
// over the last `fadeTime` of them, and then hides so its pool can reuse it. Its renderers (on the object
// and below it) draw through their shared materials, so all the marks of one material go to the screen in
// one instanced batch; a fading mark needs a blended material (colour alpha below 1, as a mark with a
// cut-out texture has anyway).
//
// No decal has a frame hook: the Decals service ages them all in one pass a frame.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/render/RenderWorld.h"

namespace ih {

class MeshRenderer;

class Decal final : public Component {
 public:
  float lifetime = 0;          // seconds on the surface; 0: until its pool needs it again
  float fadeTime = 1;          // the last seconds of its life over which it fades out
  float sizeVariation = 0.2f;  // share by which a placed mark may come out smaller, at random
  bool randomRoll = true;      // turned about its normal at random, so marks side by side differ

  // Starts its life again where it now lies, `scale` times its template's size.
  void Restart(float scale = 1);
  // 1 while it shows fully, down to 0 at the end of its fade.
  float opacity() const;

  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Decals;
  // Ages the mark by `dt`; false once its life is over.
  bool Age(float dt);
  void ApplyOpacity(float opacity);

  struct Tinted {
    MeshRenderer* renderer;
    Color color;  // as the template gave it
  };
  std::vector<Tinted> renderers_;
  Vec3 baseScale_{1};
  float age_ = 0;
  float shownOpacity_ = 1;
  uint32_t liveIndex_ = LiveList<Decal>::kNone;
};

}  // namespace ih
