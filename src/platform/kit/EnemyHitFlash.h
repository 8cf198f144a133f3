// The flash of a model that has been hit: every renderer of the model shows one bright colour for a
// moment, then gets its own look back (its colour override, or its material's colour).
#pragma once

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace ih {

class EnemyHitFlash {
 public:
  // Remembers the renderers below `root` and how each is coloured now.
  void Capture(GameObject& root);
  void Start(Color color, float seconds);
  // Counts the flash down by `dt`; gives the colours back when it is over.
  void Update(float dt);
  // Ends a running flash now.
  void Stop();
  bool active() const { return left_ > 0; }

 private:
  struct Entry {
    Ref<MeshRenderer> renderer;
    bool hadOverride = false;
    Color color;
  };
  void Restore();

  std::vector<Entry> entries_;
  float left_ = 0;
};

}  // namespace ih
