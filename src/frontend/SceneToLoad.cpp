/*
 * Makes a click on the object's Button load the configured scene. Start finds the button and adds
 * the listener, which calls OnButtonClick for as long as this component exists.
 */
#include "frontend/SceneToLoad.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"

namespace game {

void SceneToLoad::Describe(ih::TypeBuilder<SceneToLoad>& t) {
  t.Op<&SceneToLoad::OnButtonClick>("OnButtonClick");
}

// thisButton is not listed, since Start looks it up.
void SceneToLoad::Fields(ih::FieldVisitor& v) {
  v("SceneName", SceneName);
}

void SceneToLoad::Start() {
  thisButton = gameObject().GetComponent<ih::Button>();
  if (!thisButton) {
    ih::Log("SceneToLoad on '" + gameObject().name() + "': the object has no Button; it loads nothing");
    return;
  }
  // The button may outlive this component (a component can be removed alone).
  const ih::Ref<SceneToLoad> self(this);
  // Captures the reference, not `this`, so a click after removal does nothing.
  thisButton->onClick.AddListener([self] {
    if (self) self->OnButtonClick();
  });
}

void SceneToLoad::OnButtonClick() {
  ih::RT().LoadScene(SceneName);
}

}  // namespace game
