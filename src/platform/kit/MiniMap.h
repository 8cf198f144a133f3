// The HUD's corner map. A second, orthographic camera looks straight down on one target object and draws
// into a square at the top right of the screen (220 pixels on a 720-pixel-high screen, scaling with it);
// the overlay then draws a rounded frame and markers over it: an arrow for the target, red dots for
// enemies (tag "Enemy"; grey once dead), yellow squares for objects to smash (tag "rampage") and a white
// dot for the player when it is not the target. Markers beyond the map's edge sit on the edge, smaller.
//
// The map turns with its target (target-up): the target's arrow always points up and what lies ahead of
// it is above it on the map. The camera height sets how much the map shows (its side is one height
// across); the mouse wheel over the map, the keys of MapZoomIn and MapZoomOut ("equals" and "minus"
// unless rebound) and the ZoomIn / ZoomOut operations change it, and it is kept in the stored float
// "MinimapCameraHeight".
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/ui/Rect.h"

namespace ih {

class MiniMap : public Component {
 public:
  static constexpr const char* kHeightKey = "MinimapCameraHeight";

  float defaultHeight = 40;  // camera height before any is stored
  float minHeight = 12;
  float maxHeight = 120;
  float zoomStep = 4;  // height change per wheel notch or key press
  float size = 220;    // side of the map on a 720-pixel-high screen
  float margin = 16;   // from the screen's top and right edges, scaled the same way

  void Fields(FieldVisitor& v) override;
  static void Describe(TypeBuilder<MiniMap>& t);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;
  void LateUpdate() override;
  void OnOverlay() override;

  // The object the map follows; without one (or once it is gone) the map stays where it last was.
  void SetTarget(GameObject* target);
  GameObject* target() const { return target_.get(); }

  float height() const { return height_; }
  // Clamps to minHeight..maxHeight and stores the new height; non-finite heights are ignored.
  void SetHeight(float height);
  void ZoomIn() { SetHeight(height_ - zoomStep); }
  void ZoomOut() { SetHeight(height_ + zoomStep); }

  // Where the map is on the screen, in overlay pixels (origin top left).
  Rect screenRect() const;
  // The map's camera; null before the first frame.
  Camera* camera() const { return camera_.get(); }

 private:
  float StoredHeight() const;
  Rect pictureRect() const;
  void MakeCamera();
  void PlaceCamera();
  void DrawMarkers(const Rect& picture);
  void DrawMarker(const Rect& picture, Vec3 world, float side, Color fill, float roundness);

  Ref<GameObject> target_;
  Ref<Camera> camera_;
  float height_ = 40;
  float yaw_ = 0;  // degrees; the last heading of the target, kept while it points straight up or down
  TextureRef frameTexture_;
  TextureRef arrowTexture_;
  std::vector<GameObject*> found_;  // scratch of the tag searches, grown once
};

}  // namespace ih
