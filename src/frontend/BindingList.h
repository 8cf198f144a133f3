// The key pages of the settings screen: one row per action (Actions.h) on the keyboard-and-mouse page and
// on the gamepad page, with the action's caption and its two inputs. Clicking an input awaits its new key
// (or button): the prompt says so, Esc cancels and Delete clears. A key that another input already works
// is a conflict: the dialog names it and offers to swap the two (or to cancel). An action left without an
// input shows its caption in the warning colour. Every change is applied at once and stored; "Reset to
// defaults" brings back every default key.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/InputBindings.h"

namespace ih {
class Button;
class Text;
}  // namespace ih

namespace game {

class BindingList : public ih::Component {
 public:
  ih::TemplateRef rowTemplate{"BindingRow"};          // a row: Caption, First and Second (buttons)
  ih::Ref<ih::GameObject> keyboardRows, gamepadRows;  // the rows go in these, in columns
  ih::Vec2 firstRow{0, 36};
  ih::Vec2 rowStep{0, 45};
  ih::Vec2 columnStep{616, 0};
  int rowsPerColumn = 10;
  ih::Ref<ih::GameObject> prompt;
  ih::Ref<ih::Text> promptText;
  ih::Ref<ih::GameObject> conflict;
  ih::Ref<ih::Text> conflictText;

  static void Describe(ih::TypeBuilder<BindingList>& t);
  void Fields(ih::FieldVisitor& v) override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Waits for the next key (or button) for `cell`.
  void Await(ih::BindingCell cell);
  void CancelAwaiting();
  bool awaiting() const { return awaited_.has_value(); }
  void ConfirmSwap();
  void CancelSwap();
  void ResetToDefaults();

 private:
  struct CellView {
    ih::Ref<ih::Button> button;
    ih::Ref<ih::Text> caption;
  };
  struct RowView {
    ih::Ref<ih::Text> caption;
    std::array<CellView, ih::InputBindings::kPerDevice> cells;
  };
  static int DeviceIndex(ih::InputDevice device) { return device == ih::InputDevice::Gamepad ? 1 : 0; }

  void BuildRows(ih::InputDevice device, const ih::Ref<ih::GameObject>& parent);
  void Refresh();
  void TakeKey(int key);
  void Change(const ih::InputBindings& bindings);
  void ShowPrompt(bool shown);

  std::array<std::array<RowView, ih::kActionCount>, 2> rows_{};  // by device, then action
  std::optional<ih::BindingCell> awaited_;
  int64_t awaitFrom_ = 0;  // the first frame whose presses count
  std::optional<ih::BindingCell> pendingCell_;
  int pendingKey_ = ih::InputBindings::kNone;
};

}  // namespace game
