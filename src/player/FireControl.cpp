/*
 * Turns a click on the on-screen button or a press of the Fire action into a shot request on the
 * shooter.
 */
#include "player/FireControl.h"

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "player/CameraRayCaster.h"

namespace game {

using namespace ih;

void FireControl::Fields(FieldVisitor& v) {
  v("shooter", shooter);
  v("button", button);
}

void FireControl::Awake() {
  Transform* found = transform().FindDescendant(button);
  Button* fire = found ? found->gameObject().GetComponent<Button>() : nullptr;
  if (!fire || !shooter) {
    Log("FireControl '" + gameObject().name() + "': no button '" + button +
        "' or no shooter; FIRE does nothing");
    return;
  }
  // The listener keeps its own copy of the reference and tests it at each click, since the shooter
  // may be gone by then.
  fire->onClick.AddListener([target = shooter] {
    if (target) target->OnShoot();
  });
}

void FireControl::Update() {
  if (shooter && Input::GetActionDown(Action::Fire)) shooter->OnShoot();
}

}  // namespace game
