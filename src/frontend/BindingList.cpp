/*
 * Builds a table of key bindings for two devices and lets the player change them. Clicking a cell
 * starts a wait, during which Update offers newly pressed keys to TakeKey. That cancels, clears,
 * binds at once or, when another action holds the key, parks the choice until ConfirmSwap or
 * CancelSwap. Edits are made on a copy of the current bindings and go through Change, which
 * applies, stores and redraws them. Waiting and a pending swap exclude each other.
 */
#include "frontend/BindingList.h"

#include <algorithm>
#include <string>

#include "frontend/StoredBindings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MissingRef.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Keys.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Text.h"

namespace game {
namespace {

// Indexed by the cell's index, so the order must match and there must be a name for every cell up
// to kPerDevice.
constexpr const char* kCellNames[] = {"First", "Second"};
constexpr const char* kNoKey = "—";
constexpr ih::Color kCaptionColor{0.84f, 0.86f, 0.9f, 1};
constexpr ih::Color kWarningColor{1.0f, 0.6f, 0.38f, 1};

const ih::InputBindings& Current() {
  return ih::Input::bindings();
}

std::string InputName(ih::BindingCell cell) {
  const bool pad = cell.device == ih::InputDevice::Gamepad;
  return std::string(cell.index == 0 ? "first " : "second ") + (pad ? "gamepad button" : "key");
}

// What the other action gets from a swap.
std::string SwapOutcome(const char* other, int oldKey) {
  if (oldKey == ih::InputBindings::kNone)
    return std::string("Swap them, and ") + other + " is left without it.";
  return std::string("Swap them, and ") + other + " takes " + ih::KeyCaption(oldKey) + " instead.";
}

// Gives an empty reference when the child or its component is missing, so callers test the result
// before use.
template <class T>
ih::Ref<T> ChildComponent(ih::GameObject& row, const char* name) {
  ih::Transform* child = row.transform().FindDescendant(name);
  return ih::Ref<T>(child ? child->gameObject().GetComponent<T>() : nullptr);
}

}  // namespace

void BindingList::Describe(ih::TypeBuilder<BindingList>& t) {
  t.Op<&BindingList::ConfirmSwap>("ConfirmSwap");
  t.Op<&BindingList::CancelSwap>("CancelSwap");
  t.Op<&BindingList::ResetToDefaults>("ResetToDefaults");
}

void BindingList::Fields(ih::FieldVisitor& v) {
  v("rowTemplate", rowTemplate);
  v("keyboardRows", keyboardRows);
  v("gamepadRows", gamepadRows);
  v("firstRow", firstRow);
  v("rowStep", rowStep);
  v("columnStep", columnStep);
  v("rowsPerColumn", rowsPerColumn);
  v("prompt", prompt);
  v("promptText", promptText);
  v("conflict", conflict);
  v("conflictText", conflictText);
}

void BindingList::Start() {
  BuildRows(ih::InputDevice::KeyboardMouse, keyboardRows);
  BuildRows(ih::InputDevice::Gamepad, gamepadRows);
  Refresh();
}

// May run before the rows exist; Refresh skips empty references, so that does no harm.
void BindingList::OnEnable() {
  Refresh();
}

// Closing the panel has to end the wait, because actions stay muted for as long as it lasts.
void BindingList::OnDisable() {
  CancelAwaiting();
  CancelSwap();
}

void BindingList::BuildRows(ih::InputDevice device, const ih::Ref<ih::GameObject>& parent) {
  ih::GameObject* rows =
      ih::Need(parent, *this, device == ih::InputDevice::Gamepad ? "gamepadRows" : "keyboardRows",
               "its key rows are not built");
  if (!rows) return;
  // At least 1, as it divides and takes the remainder below.
  const int perColumn = std::max(rowsPerColumn, 1);
  for (const ih::ActionInfo& info : ih::Actions()) {
    ih::GameObject* row = ih::RT().Instantiate(rowTemplate, rows);
    if (!row) return;  // the runtime has said why
    row->SetName(info.name);
    const int i = static_cast<int>(info.action);
    if (ih::RectLayout* layout = row->GetComponent<ih::RectLayout>()) {
      layout->anchorMin = layout->anchorMax = layout->pivot = {0, 0};
      // Fills a column before starting the next. With 8 rows per column, action 10 gets 10 % 8 = 2
      // row steps and 10 / 8 = 1 column step from firstRow.
      layout->anchoredPosition = firstRow + rowStep * static_cast<float>(i % perColumn) +
                                 columnStep * static_cast<float>(i / perColumn);
    }
    // Stored under the action's own value, which is how Refresh finds the row again.
    RowView& view = rows_[DeviceIndex(device)][i];
    view.caption = ChildComponent<ih::Text>(*row, "Action");
    if (view.caption) view.caption->text = info.caption;
    for (int c = 0; c < ih::InputBindings::kPerDevice; ++c) {
      CellView& cell = view.cells[c];
      cell.button = ChildComponent<ih::Button>(*row, kCellNames[c]);
      if (!cell.button) {
        ih::Log("BindingList: the row template '" + rowTemplate.name + "' has no button '" + kCellNames[c] +
                "'");
        continue;
      }
      cell.caption = ChildComponent<ih::Text>(cell.button->gameObject(), "Caption");
      // The listener holds a reference it can test, so a click after this component has gone does
      // nothing.
      const ih::Ref<BindingList> self(this);
      const ih::BindingCell which{info.action, device, c};
      cell.button->onClick.AddListener([self, which] {
        if (self) self->Await(which);
      });
    }
  }
}

void BindingList::Refresh() {
  const ih::InputBindings& bindings = Current();
  for (const ih::InputDevice device : {ih::InputDevice::KeyboardMouse, ih::InputDevice::Gamepad}) {
    for (const ih::ActionInfo& info : ih::Actions()) {
      RowView& view = rows_[DeviceIndex(device)][static_cast<int>(info.action)];
      bool any = false;
      for (int c = 0; c < ih::InputBindings::kPerDevice; ++c) {
        const ih::BindingCell cell{info.action, device, c};
        const int key = bindings.Key(cell);
        // One bound cell is enough for the normal colour; the warning colour means the action has
        // no key on this device.
        any = any || key != ih::InputBindings::kNone;
        if (view.cells[c].caption)
          view.cells[c].caption->text = key == ih::InputBindings::kNone ? kNoKey : ih::KeyCaption(key);
        if (view.cells[c].button) view.cells[c].button->SetInteractable(!ih::InputBindings::Fixed(cell));
      }
      if (view.caption) view.caption->color = any ? kCaptionColor : kWarningColor;
    }
  }
}

void BindingList::Await(ih::BindingCell cell) {
  if (ih::InputBindings::Fixed(cell)) return;
  // An unanswered swap question is withdrawn before a new wait begins.
  CancelSwap();
  awaited_ = cell;
  // A click in frame 100 makes frame 101 the first one whose keys count.
  awaitFrom_ = ih::Time().frameCount + 1;  // the click that asked is no answer
  if (promptText)
    promptText->text = "for " + std::string(ih::Describe(cell.action).caption) + ", its " + InputName(cell);
  ShowPrompt(true);
}

void BindingList::CancelAwaiting() {
  if (!awaited_) return;
  awaited_.reset();
  ShowPrompt(false);
}

void BindingList::ShowPrompt(bool shown) {
  if (prompt) prompt->SetActive(shown);
  // While a key is awaited no action answers it: not Esc's, nor F3's or F11's.
  if (ih::InputSystem* input = ih::InputSystem::Current()) input->SetActionsMuted(shown);
}

void BindingList::Update() {
  if (!awaited_ || ih::Time().frameCount < awaitFrom_) return;
  const ih::InputSystem* input = ih::InputSystem::Current();
  if (!input) return;
  for (int key = 0; key < ih::KeyCount(); ++key) {
    if (!input->state().Pressed(key)) continue;
    TakeKey(key);
    // Once a key has settled the wait, other keys pressed in the same frame are ignored. A key of
    // the wrong device leaves the wait open and the scan goes on.
    if (!awaited_) return;
  }
}

void BindingList::TakeKey(int key) {
  static const int kEscape = ih::KeyIndex("escape"), kDelete = ih::KeyIndex("delete");
  // Copied out, because CancelAwaiting empties awaited_ before the cell is used.
  const ih::BindingCell cell = *awaited_;
  ih::InputBindings bindings = Current();
  // Escape and Delete are handled before the device check, so neither can be bound from this
  // panel.
  if (key == kEscape) {
    CancelAwaiting();
    return;
  }
  if (key == kDelete) {
    CancelAwaiting();
    bindings.Clear(cell);
    Change(bindings);
    return;
  }
  if (!ih::InputBindings::Accepts(cell.device, key)) return;  // a key of the other device: still waiting
  CancelAwaiting();
  const std::optional<ih::BindingCell> holder = bindings.Holder(key);
  // No question is needed when the key is free, already in this cell, or in the same action's
  // other cell, since no other action loses it.
  if (!holder || *holder == cell || holder->action == cell.action) {
    bindings.Bind(cell, key);
    Change(bindings);
    return;
  }
  // The bindings stay untouched until ConfirmSwap; only the wish is remembered.
  pendingCell_ = cell;
  pendingKey_ = key;
  const char* other = ih::Describe(holder->action).caption;
  if (conflictText)
    conflictText->text = std::string(ih::KeyCaption(key)) + " already works " + other + ".\n" +
                         SwapOutcome(other, bindings.Key(cell));
  if (conflict) conflict->SetActive(true);
}

void BindingList::ConfirmSwap() {
  if (pendingCell_) {
    // Starts from the bindings in force now, not from those read when the key was pressed. The
    // exchange with the other holder is left to Bind.
    ih::InputBindings bindings = Current();
    bindings.Bind(*pendingCell_, pendingKey_);
    Change(bindings);
  }
  // Also clears the pending choice and closes the question after a confirmed swap, so a second
  // confirm changes nothing.
  CancelSwap();
}

void BindingList::CancelSwap() {
  pendingCell_.reset();
  pendingKey_ = ih::InputBindings::kNone;
  if (conflict) conflict->SetActive(false);
}

void BindingList::ResetToDefaults() {
  CancelAwaiting();
  CancelSwap();
  // A default-constructed set of bindings stands for the defaults.
  Change(ih::InputBindings());
}

// The order matters: Refresh reads the bindings in force, so they must be set first. A failed
// store is logged but does not undo the change.
void BindingList::Change(const ih::InputBindings& bindings) {
  if (ih::InputSystem* input = ih::InputSystem::Current()) input->SetBindings(bindings);
  if (!StoreBindings(bindings)) ih::Log("Key bindings: the change holds for this run only");
  Refresh();
}

}  // namespace game
