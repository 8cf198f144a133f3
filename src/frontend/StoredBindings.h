// The player's key bindings in the stored settings: "Binding.<action>" (text) holds an action's four
// inputs (InputBindings::Text, e.g. "k - pad_x -") when they differ from its defaults, so a player who
// rebinds nothing keeps the defaults of every later version. Without a settings store the defaults hold.
#pragma once

#include <string>

#include "platform/input/Actions.h"
#include "platform/input/InputBindings.h"

namespace game {

std::string BindingKey(ih::Action action);
// The stored bindings; a damaged entry leaves its action on its defaults, and the log says so.
ih::InputBindings StoredBindings();
// Hands the stored bindings to the input system. The program calls it at start-up.
void ApplyStoredBindings();
// Stores all of `bindings` in one commit. False when the store refused, with the reason in the log;
// then nothing of it is stored.
bool StoreBindings(const ih::InputBindings& bindings);

}  // namespace game
