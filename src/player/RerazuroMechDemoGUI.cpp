/*
 * Draws the demo's help text over the scene: a dim box, the fixed instructions, and one label each
 * for the leap settings and the camera zoom. The instructions are composed once in Start, while
 * the other two labels are read from the mech and the camera at every draw and rebuilt only when
 * their values change. All positions share one scale taken from the font size.
 */
#include "player/RerazuroMechDemoGUI.h"

#include <algorithm>
#include <cctype>

#include "platform/input/Input.h"
#include "platform/input/KeyHelp.h"
#include "platform/ui/Overlay.h"
#include "player/RerazuroCameraZoom.h"
#include "player/RerazuroMechAnimator.h"

namespace game {

using namespace ih;

namespace {

// The label rectangles are laid out for text 12 pixels high; larger text scales the layout with it, so
// the three labels keep clear of each other at any size.
constexpr float kLayoutFontSize = 12;
// A dim box behind the three labels (in the same layout), so the text reads over any scene.
constexpr ih::Rect kBacking{2, 2, 420, 400};

std::string Upper(std::string text) {
  // toupper is undefined for negative values, so each character goes through unsigned char first.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

// "WASD" for the default keys; names of more than a letter are parted by slashes ("UP/LEFT/...").
std::string WalkingKeys(const InputBindings& keys) {
  // Both forms are built side by side, because only the last key settles whether every name is a
  // single letter.
  std::string joined, parted;
  bool letters = true;
  for (const Action action : {Action::MoveForward, Action::MoveLeft, Action::MoveBack, Action::MoveRight}) {
    const std::string key = Upper(FirstKey(keys, action));
    letters = letters && key.size() == 1;
    joined += key;
    parted += (parted.empty() ? "" : "/") + key;
  }
  return letters ? joined : parted;
}

}  // namespace

void RerazuroMechDemoGUI::Fields(FieldVisitor& v) {
  v("ShowGUI", ShowGUI);
  v("demoGUIStyle", demoGUIStyle);
  v("packageNameLabel", packageNameLabel);
  v("versionLabel", versionLabel);
  v("packageCreatorLabel", packageCreatorLabel);
  v("wolfAnimator", wolfAnimator);
  v("cameraZoomScript", cameraZoomScript);
}

// The text runs to 20 lines when the three names take one line each and nothing wraps. It starts
// at y 10 and the leap label at y 310, which leaves 15 layout units per line; further lines would
// need the lower labels and the backing box moved.
std::string RerazuroMechDemoGUI::ComposeInstructions(const std::string& name, const std::string& version,
                                                     const std::string& creator, const InputBindings& keys) {
  std::string text = name + "\n" + version + "\n" + creator;
  text += "\n";
  text += "\nDemo Instructions: ";
  text += "\n\n" + WalkingKeys(keys) + " - Move Mech Forward, Back, Turn Right, and Turn Left";
  text += "\n\nQE - Strafe Mech Left and Right";
  text += "\nF - Bite Attack";
  text += "\nT - Right Claw Hack";
  text += "\nY - Left Claw Swing";
  text += "\nU - Double Claw Swing";
  text += "\nG - Downward Swipe";
  text += "\nBACKSPACE - Backward Death";
  text += "\nP - Forward Death";
  text += "\nH - Take Hit From Behind";
  text += "\nJ - Take Hit From Ahead";
  text += "\n";
  text += "\nTAB - Change Mech Skin";
  return text;
}

void RerazuroMechDemoGUI::Start() {
  instructions = ComposeInstructions(packageNameLabel, versionLabel, packageCreatorLabel, Input::bindings());
}

void RerazuroMechDemoGUI::Update() {
  // Acts on the release, so holding the key does not make the overlay flicker.
  if (Input::GetKeyUp("5")) ShowGUI = !ShowGUI;
}

// Returns the kept text, which the next change of range or angle overwrites. The Jump key's name
// is looked up only during such a rebuild.
const std::string& RerazuroMechDemoGUI::LeapLabel(float range, float angle) {
  if (range != leapRange_ || angle != leapAngle_) {
    leapRange_ = range;
    leapAngle_ = angle;
    const std::string r = FormatNumber(range), a = FormatNumber(angle);
    leapLabel_ = "\n" + Upper(FirstKey(Input::bindings(), Action::Jump)) + " - Leap (Range: " + r +
                 ", Angle: " + a + ")" + "\n-/+ - Decrease/Increase Leap Range: " + r +
                 "\n9/0 - Decrease/Increase Leap Angle: " + a;
  }
  return leapLabel_;
}

const std::string& RerazuroMechDemoGUI::ZoomLabel(CameraZoomLevels level) {
  const int value = static_cast<int>(level);
  // The test for an empty label forces the first build even when the level equals the initial
  // zoomLevel_.
  if (value != zoomLevel_ || zoomLabel_.empty()) {
    zoomLevel_ = value;
    // The number stands in for a level that has no name, so a value of 7 without an entry would
    // show as "7".
    std::string name = std::to_string(value);
    for (const EnumName& n : EnumNames(level))
      if (n.value == value) name = n.name;
    zoomLabel_ = "Camera Zoom (1-Near, 2-Medium, 3-Far): " + name;
  }
  return zoomLabel_;
}

void RerazuroMechDemoGUI::OnOverlay() {
  if (!ShowGUI) return;
  // At font size 24 the scale is 2, and the leap label moves from y 310 to y 620.
  const float scale = demoGUIStyle.fontSize / kLayoutFontSize;
  // Drawn first so that the labels lie on top of it.
  Overlay::Box(kBacking.Scaled(scale), Color{0.05f, 0.06f, 0.09f, 0.55f}, 10);
  Overlay::Label(Rect{10, 10, 250, 50}.Scaled(scale), instructions, demoGUIStyle);
  // A mech or camera that is not set just leaves its label out.
  if (RerazuroMechAnimator* mech = wolfAnimator.get())
    Overlay::Label(Rect{10, 310, 50, 50}.Scaled(scale), LeapLabel(mech->LeapRange, mech->LeapAngle),
                   demoGUIStyle);
  if (RerazuroCameraZoom* zoom = cameraZoomScript.get())
    Overlay::Label(Rect{10, 380, 50, 50}.Scaled(scale), ZoomLabel(zoom->CurrentZoomLevel), demoGUIStyle);
}

}  // namespace game
