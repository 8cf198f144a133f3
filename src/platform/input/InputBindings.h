// Which keys and buttons work each action (Actions.h): two keyboard-and-mouse inputs and two gamepad
// inputs per action, each a key slot (Keys.h) or none. A key works one action only: binding a key that
// another input holds swaps the two. Reading an action in the frame looks up four slots in the input
// state; it neither allocates nor searches names.
//
// Two inputs are fixed: Esc pauses (and goes back) on every screen, and the left stick moves. Esc and
// Delete are never bound (while a new key is awaited they cancel and clear), nor are the stick's
// directions bound to anything else.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Actions.h"
#include "platform/input/InputState.h"

namespace ih {

// One input of one action: the first or second of its keyboard-and-mouse or its gamepad inputs.
struct BindingCell {
  Action action = Action::MoveForward;
  InputDevice device = InputDevice::KeyboardMouse;  // KeyboardMouse or Gamepad
  int index = 0;                                    // 0 or 1
  bool operator==(const BindingCell&) const = default;
};

// Which of an action's inputs a read counts: a mouse button bound to an action can be told apart from
// the rest, for presses that land on the interface.
enum class Through : uint8_t { Any, PointerButtons, OtherInputs };

class InputBindings {
 public:
  static constexpr int kPerDevice = 2;
  static constexpr int kNone = -1;

  // The default keys of every action.
  InputBindings();

  int Key(BindingCell cell) const;
  static int DefaultKey(BindingCell cell);
  static bool Fixed(BindingCell cell);
  // Whether `key` can be bound to an input of `device`: keys and mouse buttons for the keyboard,
  // buttons, triggers and the d-pad for a gamepad; never Esc, Delete or a stick direction.
  static bool Accepts(InputDevice device, int key);
  // The input that `key` works, if any.
  std::optional<BindingCell> Holder(int key) const;

  // Binds `key` to `cell`. When another input held the key, that input takes the cell's previous key
  // (which may be none) and is returned. False, changing nothing, for a fixed cell or a key the cell's
  // device does not take.
  bool Bind(BindingCell cell, int key, std::optional<BindingCell>* swapped = nullptr);
  // Leaves `cell` without a key; false for a fixed cell.
  bool Clear(BindingCell cell);
  void ResetToDefaults();
  bool IsDefault(Action action) const;

  bool Held(const InputState& state, Action action, Through through = Through::Any) const;
  bool Pressed(const InputState& state, Action action, Through through = Through::Any) const;
  bool Released(const InputState& state, Action action, Through through = Through::Any) const;
  // Held other than by the left stick's push (the axes take the stick's own deflection instead).
  bool HeldByButtons(const InputState& state, Action action) const;

  // One action's four inputs as stored text: key names in cell order (keyboard 1, 2, gamepad 1, 2), "-"
  // for none, e.g. "w up lstick_up pad_up".
  std::string Text(Action action) const;
  // The table from stored texts, one per action in Action order (nothing: the action's defaults). A
  // damaged text leaves its action on its default keys; a key that an earlier input already works is
  // left out, so no key works two actions. Each such case adds a message to `problems`.
  static InputBindings FromTexts(std::span<const std::optional<std::string>> texts,
                                 std::vector<std::string>& problems);

  bool operator==(const InputBindings&) const = default;

 private:
  static constexpr int kCells = 2 * kPerDevice;
  using Cells = std::array<int16_t, kCells>;

  static int CellIndex(BindingCell cell);
  static BindingCell CellAt(Action action, int index);
  static Cells DefaultCells(Action action);
  static bool ParseText(Action action, std::string_view text, Cells& cells, std::string& why);
  template <class Test>
  bool Any(Action action, Through through, Test test) const;

  std::array<Cells, kActionCount> cells_;
};

}  // namespace ih
