// The mech showcase's help overlay: the model's title and the key help, the leap settings of a mech driver
// and the zoom level of its camera. Key 5 shows and hides it. The keys of walking, turning and the leap
// are the player's bound ones (W A S D and space unless rebound).
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputBindings.h"
#include "platform/ui/TextStyle.h"
#include "player/CameraZoomLevels.h"

namespace game {

class RerazuroCameraZoom;
class RerazuroMechAnimator;

class RerazuroMechDemoGUI : public ih::Component {
 public:
  bool ShowGUI = true;
  ih::TextStyle demoGUIStyle;
  std::string packageNameLabel = "Zivodera Daro ";
  std::string versionLabel = "\nv1.0";
  std::string packageCreatorLabel = "Built from primitives by the Iron Howl team";
  std::string instructions;  // composed before the first frame
  ih::Ref<RerazuroMechAnimator> wolfAnimator;
  ih::Ref<RerazuroCameraZoom> cameraZoomScript;

  void Fields(ih::FieldVisitor& v) override;
  void Start() override;
  void Update() override;
  void OnOverlay() override;

  // The texts the overlay shows for these settings (kept so that a frame without a change builds nothing).
  const std::string& LeapLabel(float range, float angle);
  const std::string& ZoomLabel(CameraZoomLevels level);

  // The help text: the labels, then the key help with the keys of `keys`.
  static std::string ComposeInstructions(const std::string& name, const std::string& version,
                                         const std::string& creator,
                                         const ih::InputBindings& keys = ih::InputBindings());

 private:
  std::string leapLabel_;
  float leapRange_ = -1, leapAngle_ = -1;
  std::string zoomLabel_;
  int zoomLevel_ = -1;
};

}  // namespace game
