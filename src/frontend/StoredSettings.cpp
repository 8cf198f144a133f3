/*
 * Reads and writes single settings by key through the runtime's settings store. The store is
 * looked up anew on each call and not kept, so these functions hold no state and need no set-up
 * order among themselves.
 */
#include "frontend/StoredSettings.h"

#include "platform/core/Runtime.h"
#include "platform/persist/SettingsStore.h"

namespace game {
namespace {

ih::SettingsStore* Store() {
  return ih::RT().Service<ih::SettingsStore>();
}

// Names the key but not the lost value. The key is copied into a string because a string_view
// cannot be joined to one with +.
void LogDropped(std::string_view key) {
  ih::Log("Setting '" + std::string(key) + "' not stored: there is no settings store");
}

}  // namespace

int StoredInt(std::string_view key, int defaultValue) {
  ih::SettingsStore* store = Store();
  return store ? store->GetInt(key, defaultValue) : defaultValue;
}

float StoredFloat(std::string_view key, float defaultValue) {
  ih::SettingsStore* store = Store();
  return store ? store->GetFloat(key, defaultValue) : defaultValue;
}

std::string StoredText(std::string_view key, std::string_view defaultValue) {
  ih::SettingsStore* store = Store();
  // The default is copied into a string of its own, so the result does not depend on the caller's
  // characters.
  return store ? store->GetString(key, defaultValue) : std::string(defaultValue);
}

void StoreInt(std::string_view key, int value) {
  if (ih::SettingsStore* store = Store())
    store->SetInt(key, value);
  else
    LogDropped(key);
}

void StoreText(std::string_view key, std::string_view value) {
  if (ih::SettingsStore* store = Store())
    store->SetString(key, value);
  else
    LogDropped(key);
}

void StoreFloat(std::string_view key, float value) {
  if (ih::SettingsStore* store = Store())
    store->SetFloat(key, value);
  else
    LogDropped(key);
}

}  // namespace game
