// Reads the JSON form of a state machine asset into an AnimatorController, checking every name and value.
// A fault gives one message naming the file and where in it (layer, state, field) it is.
#pragma once

#include <string>
#include <string_view>

#include "platform/anim/AnimatorController.h"

namespace ih {

// `file` names the asset in messages ("anim/Mech.json"). False, with `error` set, on the first fault.
bool ParseAnimatorController(std::string_view text, const std::string& file, AnimatorController& out,
                             std::string& error);

}  // namespace ih
