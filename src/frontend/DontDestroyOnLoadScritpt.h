// A marker component that scenes may carry; it does nothing.
#pragma once

#include "platform/core/Component.h"

namespace game {

class DontDestroyOnLoadScritpt : public ih::Component {};

}  // namespace game
