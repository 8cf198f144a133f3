// The store's turntable camera: circles the character the store shows, drifting slowly by itself and
// following the player's horizontal drag while the pointer is held, with the main camera zooming in
// (field of view toward 50) during the drag and back out (toward 60) when it ends.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace game {

class RotateController : public ih::Component {
 public:
  static constexpr float kMaxDrag = 2;          // mouse movement per frame that counts, either way
  static constexpr float kDriftFactor = 0.02f;  // idle orbit step per unit of rotateSpeed
  static constexpr float kDragZoom = 50;        // field of view while dragging
  static constexpr float kRestZoom = 60;

  ih::Ref<ih::GameObject> target;  // the character on show, read from the store every frame
  float rotateSpeed = 5;
  float x = 0;  // smoothed orbit step, degrees per frame
  float y = 0;
  ih::Event<> StartEvent;

  void Fields(ih::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;
};

}  // namespace game
