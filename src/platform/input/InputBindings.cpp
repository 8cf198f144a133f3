/*
 * Keeps a table of four key slots per action and answers action reads by testing those slots
 * against an InputState. Bind and FromTexts look up a key's present holder before placing it,
 * which is how a key is kept to one action; Bind swaps the two inputs, while FromTexts drops the
 * later claim and reports it. Text and ParseText are the two directions of the stored form, and
 * both follow the cell order set by CellIndex and CellAt.
 */
#include "platform/input/InputBindings.h"

#include "platform/input/Keys.h"

namespace ih {
namespace {

// Written by Text and recognised by ParseText, so an empty input keeps its place among the four
// words.
constexpr const char* kNoKeyText = "-";

// A null name in the action's description stands for an input without a default key.
int SlotOf(const char* name) {
  return name ? KeyIndex(name) : InputBindings::kNone;
}

// PointerButtons and OtherInputs are exact complements, so a bound key passes one of them and Any
// passes both. Any() sorts out kNone beforehand, so KindOfKey is not asked about an empty cell.
bool CountsThrough(int key, Through through) {
  switch (through) {
    case Through::PointerButtons:
      return KindOfKey(key) == KeyKind::Pointer;
    case Through::OtherInputs:
      return KindOfKey(key) != KeyKind::Pointer;
    case Through::Any:
      break;
  }
  return true;
}

// Splits on spaces only and skips runs of them; an empty result means the text is used up. The
// remainder may start with a space, which the next call skips.
std::string_view NextWord(std::string_view& rest) {
  const auto start = rest.find_first_not_of(' ');
  if (start == std::string_view::npos) {
    rest = {};
    return {};
  }
  rest.remove_prefix(start);
  const auto end = rest.find(' ');
  const std::string_view word = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
  return word;
}

}  // namespace

InputBindings::InputBindings() {
  ResetToDefaults();
}

// Keyboard and mouse inputs take places 0 and 1, gamepad inputs 2 and 3: the second gamepad input
// is 2 + 1 = 3. An index other than 1 counts as 0, so the result stays inside Cells.
int InputBindings::CellIndex(BindingCell cell) {
  const int index = cell.index == 1 ? 1 : 0;
  return (cell.device == InputDevice::Gamepad ? kPerDevice : 0) + index;
}

// Inverse of CellIndex: place 3 is not below 2, so it is a gamepad input, with index 3 % 2 = 1.
BindingCell InputBindings::CellAt(Action action, int index) {
  return {action, index < kPerDevice ? InputDevice::KeyboardMouse : InputDevice::Gamepad, index % kPerDevice};
}

InputBindings::Cells InputBindings::DefaultCells(Action action) {
  const ActionInfo& info = Describe(action);
  Cells cells{};
  for (int i = 0; i < kPerDevice; ++i) {
    cells[i] = static_cast<int16_t>(SlotOf(info.keys[i]));
    cells[kPerDevice + i] = static_cast<int16_t>(SlotOf(info.pads[i]));
  }
  return cells;
}

int InputBindings::Key(BindingCell cell) const {
  return cells_[static_cast<int>(cell.action)][CellIndex(cell)];
}

int InputBindings::DefaultKey(BindingCell cell) {
  return DefaultCells(cell.action)[CellIndex(cell)];
}

// Only the first input of a device can be fixed; the second is always free to change.
bool InputBindings::Fixed(BindingCell cell) {
  if (cell.index != 0) return false;
  const ActionInfo& info = Describe(cell.action);
  return cell.device == InputDevice::Gamepad ? info.firstPadFixed : info.firstKeyFixed;
}

bool InputBindings::Accepts(InputDevice device, int key) {
  // The range check comes first so that KindOfKey is given a real slot; it also refuses kNone,
  // which makes Clear the way to empty an input.
  if (key < 0 || key >= KeyCount()) return false;
  static const int kEscape = KeyIndex("escape"), kDelete = KeyIndex("delete");
  if (key == kEscape || key == kDelete) return false;
  const KeyKind kind = KindOfKey(key);
  if (device == InputDevice::Gamepad) return kind == KeyKind::PadButton;
  return kind == KeyKind::Keyboard || kind == KeyKind::Pointer;
}

std::optional<BindingCell> InputBindings::Holder(int key) const {
  // Empty cells hold kNone too, so without this check a search for it would report the first
  // unbound input as a holder.
  if (key == kNone) return std::nullopt;
  for (int a = 0; a < kActionCount; ++a)
    for (int i = 0; i < kCells; ++i)
      if (cells_[a][i] == key) return CellAt(static_cast<Action>(a), i);
  return std::nullopt;
}

// If one input holds w and another e, binding e to the first leaves e there and w on the other.
// All refusals come before the first write, so a failed call leaves the table as it was.
bool InputBindings::Bind(BindingCell cell, int key, std::optional<BindingCell>* swapped) {
  if (swapped) swapped->reset();
  if (Fixed(cell) || !Accepts(cell.device, key)) return false;
  int16_t& slot = cells_[static_cast<int>(cell.action)][CellIndex(cell)];
  // Without this early return Holder would find this very cell and report it as swapped with
  // itself.
  if (slot == key) return true;
  if (const std::optional<BindingCell> other = Holder(key)) {
    // `slot` refers into the table, so its old key has to be handed over before it is overwritten
    // below.
    cells_[static_cast<int>(other->action)][CellIndex(*other)] = slot;
    if (swapped) *swapped = other;
  }
  slot = static_cast<int16_t>(key);
  return true;
}

bool InputBindings::Clear(BindingCell cell) {
  if (Fixed(cell)) return false;
  cells_[static_cast<int>(cell.action)][CellIndex(cell)] = kNone;
  return true;
}

void InputBindings::ResetToDefaults() {
  for (int a = 0; a < kActionCount; ++a) cells_[a] = DefaultCells(static_cast<Action>(a));
}

// Compares place by place: the default keys in exchanged order, first for second, count as
// changed.
bool InputBindings::IsDefault(Action action) const {
  return cells_[static_cast<int>(action)] == DefaultCells(action);
}

// Stops at the first bound key that passes both the filter and the test. Each key is judged by
// itself, so one key's edge is enough for the action even while its other key is held.
template <class Test>
bool InputBindings::Any(Action action, Through through, Test test) const {
  for (const int16_t key : cells_[static_cast<int>(action)])
    if (key != kNone && CountsThrough(key, through) && test(key)) return true;
  return false;
}

bool InputBindings::Held(const InputState& state, Action action, Through through) const {
  return Any(action, through, [&](int key) { return state.Held(key); });
}

bool InputBindings::Pressed(const InputState& state, Action action, Through through) const {
  return Any(action, through, [&](int key) { return state.Pressed(key); });
}

bool InputBindings::Released(const InputState& state, Action action, Through through) const {
  return Any(action, through, [&](int key) { return state.Released(key); });
}

// Asks about sources rather than slots: a key held by the stick and by another source at once
// still counts.
bool InputBindings::HeldByButtons(const InputState& state, Action action) const {
  return Any(action, Through::Any, [&](int key) { return state.HeldBesides(key, InputSource::Stick); });
}

std::string InputBindings::Text(Action action) const {
  std::string text;
  for (const int16_t key : cells_[static_cast<int>(action)]) {
    // Each cell adds at least one character, so empty text marks the first cell and no separator
    // leads the line.
    if (!text.empty()) text += ' ';
    text += key == kNone ? kNoKeyText : KeyName(key);
  }
  return text;
}

// Fills `cells` from left to right and may leave them half written on failure, so they are usable
// only when it returns true.
bool InputBindings::ParseText(Action action, std::string_view text, Cells& cells, std::string& why) {
  for (int i = 0; i < kCells; ++i) {
    const BindingCell cell = CellAt(action, i);
    // The word is taken even for a fixed input, whose value is then ignored; otherwise the
    // following words would shift by one cell.
    const std::string_view word = NextWord(text);
    if (word.empty()) {
      why = "it names " + std::to_string(i) + " inputs, not " + std::to_string(kCells);
      return false;
    }
    if (Fixed(cell)) {
      cells[i] = static_cast<int16_t>(DefaultKey(cell));  // whatever was stored, this input stays
      continue;
    }
    if (word == kNoKeyText) {
      cells[i] = kNone;
      continue;
    }
    const int key = KeyIndex(word);
    if (key < 0) {
      why = "unknown key '" + std::string(word) + "'";
      return false;
    }
    if (!Accepts(cell.device, key)) {
      why = "'" + std::string(word) + "' cannot be a " +
            (cell.device == InputDevice::Gamepad ? "gamepad" : "keyboard or mouse") + " input";
      return false;
    }
    // Looks back at the cells already filled, fixed ones included, so "w w - -" fails at its
    // second word. Repeated "-" never gets this far.
    for (int j = 0; j < i; ++j)
      if (cells[j] == key) {
        why = "'" + std::string(word) + "' is named twice";
        return false;
      }
    cells[i] = static_cast<int16_t>(key);
  }
  if (!NextWord(text).empty()) {
    why = "it names more than " + std::to_string(kCells) + " inputs";
    return false;
  }
  return true;
}

InputBindings InputBindings::FromTexts(std::span<const std::optional<std::string>> texts,
                                       std::vector<std::string>& problems) {
  InputBindings table;
  // The constructor filled in the defaults; left in place, they would be found by Holder and push
  // out the player's own choices.
  for (Cells& cells : table.cells_) cells.fill(kNone);
  std::array<std::optional<Cells>, kActionCount> chosen;
  for (int a = 0; a < kActionCount; ++a) {
    const Action action = static_cast<Action>(a);
    // Fixed inputs of all actions are set before the first call of `place`, so no stored or
    // default key can claim their slots first.
    for (int i = 0; i < kCells; ++i)
      if (Fixed(CellAt(action, i))) table.cells_[a][i] = static_cast<int16_t>(DefaultCells(action)[i]);
    if (a >= static_cast<int>(texts.size()) || !texts[a]) continue;
    Cells cells{};
    std::string why;
    if (ParseText(action, *texts[a], cells, why))
      chosen[a] = cells;
    else
      problems.push_back(std::string("The stored keys of ") + Describe(action).name + " are damaged (" + why +
                         "): it keeps its default keys");
  }
  // The player's own choices first, then the defaults of the actions left, each where its key is free.
  const auto place = [&](int a, const Cells& cells, const char* whose) {
    const Action action = static_cast<Action>(a);
    for (int i = 0; i < kCells; ++i) {
      if (cells[i] == kNone || Fixed(CellAt(action, i))) continue;
      // The first claim wins: if the stored keys of actions 0 and 3 both name e, action 0 gets it
      // and action 3's cell stays empty, with a message.
      if (const std::optional<BindingCell> holder = table.Holder(cells[i])) {
        problems.push_back(std::string(whose) + " key " + KeyName(cells[i]) + " of " + Describe(action).name +
                           " already works " + Describe(holder->action).name + ": " + Describe(action).name +
                           " goes without it");
        continue;
      }
      table.cells_[a][i] = cells[i];
    }
  };
  for (int a = 0; a < kActionCount; ++a)
    if (chosen[a]) place(a, *chosen[a], "The stored");
  for (int a = 0; a < kActionCount; ++a)
    if (!chosen[a]) place(a, DefaultCells(static_cast<Action>(a)), "The default");
  return table;
}

}  // namespace ih
