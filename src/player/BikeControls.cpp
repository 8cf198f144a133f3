/*
 * Merges key, gamepad and touch state into one BikeInput per frame and pushes it to the bike.
 * Enabling or disabling the component also marks the bike ridden or parked, and a parked bike
 * ignores input. With no bike set, it does nothing but log once at the start.
 */
#include "player/BikeControls.h"

#include <algorithm>

#include "level/MyGameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/kit/TouchStick.h"
#include "platform/ui/HoldButton.h"
#include "player/BikeController.h"

namespace game {

using namespace ih;

namespace {

// An unset button counts as not held.
bool Held(const Ref<HoldButton>& button) {
  const HoldButton* b = button.get();
  return b && b->Held();
}

}  // namespace

void BikeControls::Fields(FieldVisitor& v) {
  v("bike", bike);
  v("stick", stick);
  v("gasButton", gasButton);
  v("brakeButton", brakeButton);
  v("wheelieButton", wheelieButton);
}

BikeInput BikeControls::Read() const {
  const Vec2 touch = stick ? stick->value() : Vec2(0);
  // Key and stick add up before the clamp: 1 and 0.5 give 1, while 1 and -1 cancel to 0.
  const float forward = std::clamp(Input::GetAxisRaw("Vertical") + touch.y, -1.0f, 1.0f);
  BikeInput in;
  in.throttle = Input::GetAction(Action::Run) || Held(gasButton) ? 1.0f : std::max(forward, 0.0f);
  // Without a button, forward at -0.6 gives brake 0.6 and throttle 0; with both buttons held, both
  // are 1.
  in.brake = Input::GetAction(Action::Aim) || Held(brakeButton) ? 1.0f : std::max(-forward, 0.0f);
  in.steer = std::clamp(Input::GetAxisRaw("Horizontal") + touch.x, -1.0f, 1.0f);
  in.pitch = forward;
  in.wheelie = Input::GetAction(Action::Jump) || Held(wheelieButton);
  return in;
}

void BikeControls::Start() {
  if (!bike)
    Log("BikeControls on '" + gameObject().name() + "': bike is not set; the controls drive nothing");
}

void BikeControls::OnEnable() {
  if (BikeController* b = bike.get()) b->SetRidden(true);
}

void BikeControls::OnDisable() {
  if (BikeController* b = bike.get()) b->SetRidden(false);
}

void BikeControls::Update() {
  BikeController* b = bike.get();
  if (!b) return;
  // A won level stops the rider as it stops the mech.
  const MyGameManager* manager = MyGameManager::instance.get();
  // An empty input replaces the last one, so a held throttle ends with the win.
  b->SetInput(manager && manager->lUp ? BikeInput{} : Read());
}

}  // namespace game
