// The bound keys as help texts name them: "Move: W A S D", "Aim: hold Q or Right Mouse". Help texts show
// the keyboard-and-mouse inputs (a player with a gamepad reads the settings screen).
#pragma once

#include <string>
#include <string_view>

#include "platform/input/Actions.h"
#include "platform/input/InputBindings.h"

namespace ih {

// What a help text says for an action without a keyboard or mouse input.
inline constexpr const char* kNoKeyHelp = "(no key)";

// The caption of the action's first keyboard or mouse input (its second when the first is not set).
std::string FirstKey(const InputBindings& bindings, Action action);
// The captions of all its keyboard and mouse inputs, joined: "Q or Right Mouse".
std::string AllKeys(const InputBindings& bindings, Action action, std::string_view separator = " or ");
// The short caption of its first input, for the corner of a button: "G", "SPC".
std::string ShortKey(const InputBindings& bindings, Action action);

// Replaces each {Name} in `format` with FirstKey of the action of that name, {Name*} with AllKeys and
// {Name!} with ShortKey: "{CallAlly} calls an ally" becomes "G calls an ally". Braces that name no action
// are kept as they are.
std::string ExpandKeyNames(std::string_view format, const InputBindings& bindings);

}  // namespace ih
