/*
 * Builds help text from the current bindings by walking an action's keyboard-and-mouse slots and
 * turning the keys found into captions. ExpandKeyNames puts those captions into a format string;
 * nothing is cached, so texts must be built again after the bindings change.
 */
#include "platform/input/KeyHelp.h"

#include "platform/input/Keys.h"

namespace ih {
namespace {

int FirstKeySlot(const InputBindings& bindings, Action action) {
  for (int i = 0; i < InputBindings::kPerDevice; ++i)
    if (const int key = bindings.Key({action, InputDevice::KeyboardMouse, i}); key != InputBindings::kNone)
      return key;
  return InputBindings::kNone;
}

}  // namespace

std::string FirstKey(const InputBindings& bindings, Action action) {
  const int key = FirstKeySlot(bindings, action);
  return key == InputBindings::kNone ? kNoKeyHelp : KeyCaption(key);
}

std::string AllKeys(const InputBindings& bindings, Action action, std::string_view separator) {
  std::string text;
  for (int i = 0; i < InputBindings::kPerDevice; ++i) {
    const int key = bindings.Key({action, InputDevice::KeyboardMouse, i});
    if (key == InputBindings::kNone) continue;
    if (!text.empty()) text += separator;
    text += KeyCaption(key);
  }
  return text.empty() ? kNoKeyHelp : text;
}

// Unlike FirstKey, gives an empty string when no key is bound.
std::string ShortKey(const InputBindings& bindings, Action action) {
  const int key = FirstKeySlot(bindings, action);
  return key == InputBindings::kNone ? "" : KeyShortCaption(key);
}

std::string ExpandKeyNames(std::string_view format, const InputBindings& bindings) {
  std::string out;
  out.reserve(format.size());
  while (!format.empty()) {
    const auto open = format.find('{');
    const auto close = open == std::string_view::npos ? open : format.find('}', open);
    // Without a complete pair of braces ahead, the rest is copied as it stands.
    if (close == std::string_view::npos) {
      out += format;
      break;
    }
    out += format.substr(0, open);
    std::string_view name = format.substr(open + 1, close - open - 1);
    const char form = name.empty() ? '\0' : name.back();
    // The suffix goes before the lookup: "CallAlly*" is looked up as "CallAlly". An empty name has
    // no suffix to remove.
    if (form == '*' || form == '!') name.remove_suffix(1);
    if (const std::optional<Action> action = ActionNamed(name)) {
      out += form == '*'   ? AllKeys(bindings, *action)
             : form == '!' ? ShortKey(bindings, *action)
                           : FirstKey(bindings, *action);
    } else {
      // Copies the braces and any suffix too, so "{Nothing!}" comes out unchanged.
      out += format.substr(open, close - open + 1);
    }
    format.remove_prefix(close + 1);
  }
  return out;
}

}  // namespace ih
