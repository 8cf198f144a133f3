/*
 * Moves the key bindings between the settings store and the input system, with one text entry per
 * action. Reading collects the texts, has FromTexts build the bindings from them and logs the
 * problems it reports. Writing runs in one transaction and deletes the entry of an action that is
 * back on its defaults.
 */
#include "frontend/StoredBindings.h"

#include <optional>
#include <vector>

#include "frontend/StoredSettings.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputSystem.h"
#include "platform/persist/SettingsStore.h"
#include "platform/persist/Transaction.h"

namespace game {

std::string BindingKey(ih::Action action) {
  return std::string(keys::BindingPrefix) + ih::Describe(action).name;
}

ih::InputBindings StoredBindings() {
  ih::SettingsStore* store = ih::RT().Service<ih::SettingsStore>();
  if (!store) return {};
  std::vector<std::optional<std::string>> texts(ih::kActionCount);
  // Placed by the action's number, not by its position in Actions(), so FromTexts finds each text
  // under its action.
  for (const ih::ActionInfo& info : ih::Actions())
    texts[static_cast<int>(info.action)] = store->GetAsText(BindingKey(info.action));
  std::vector<std::string> problems;
  ih::InputBindings bindings = ih::InputBindings::FromTexts(texts, problems);
  for (const std::string& problem : problems) ih::Log("Key bindings: " + problem);
  return bindings;
}

void ApplyStoredBindings() {
  if (ih::InputSystem* input = ih::InputSystem::Current()) input->SetBindings(StoredBindings());
}

bool StoreBindings(const ih::InputBindings& bindings) {
  ih::SettingsStore* store = ih::RT().Service<ih::SettingsStore>();
  if (!store) {
    ih::Log("Key bindings not stored: there is no settings store");
    return false;
  }
  ih::Transaction change(store->database());
  bool stored = true;
  for (const ih::ActionInfo& info : ih::Actions()) {
    const std::string key = BindingKey(info.action);
    // After one failed write the && skips the remaining writes and the commit, and the transaction
    // ends with the earlier entries still in place.
    stored = stored && (bindings.IsDefault(info.action) ? store->DeleteKey(key)
                                                        : store->SetString(key, bindings.Text(info.action)));
  }
  return stored && change.Commit();
}

}  // namespace game
