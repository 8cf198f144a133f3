/*
 * Looks a control's caption up afresh on each call, storing nothing.
 */
#include "platform/ui/UIElement.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace ih {

Text* UIControl::caption() const {
  return gameObject().GetComponentInChildren<Text>();
}

}  // namespace ih
