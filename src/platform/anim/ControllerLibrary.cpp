/*
 * Loads state machine assets by name and keeps each outcome, success or failure, in a map, so that
 * Load runs once per name and later requests are answered from memory.
 */
#include "platform/anim/ControllerLibrary.h"

#include "platform/anim/ControllerParser.h"
#include "platform/core/AssetFiles.h"
#include "platform/core/Runtime.h"

namespace ih {

ControllerLibrary& ControllerLibrary::Current() {
  Runtime& rt = Runtime::Get();
  if (ControllerLibrary* library = rt.Service<ControllerLibrary>()) return *library;
  return rt.AddService(std::make_unique<ControllerLibrary>());
}

ControllerLibrary::Result ControllerLibrary::Get(std::string_view name) {
  if (auto it = entries_.find(name); it != entries_.end())
    return {it->second.controller, it->second.error, false};
  Entry entry = Load(std::string(name));
  // Copied before the move below empties entry. firstFailure can only become true on this path; a
  // cached failure is returned with false.
  Result result{entry.controller, entry.error, !entry.controller};
  entries_.emplace(std::string(name), std::move(entry));
  return result;
}

ControllerLibrary::Entry ControllerLibrary::Load(const std::string& name) const {
  const std::string file = "anim/" + name + ".json";
  if (!IsAssetName(name))
    return {nullptr, "'" + name + "' is not a state machine asset name (" + kAssetNameRule + ")"};
  const std::filesystem::path path = Runtime::Get().FindAsset(file);
  if (path.empty()) return {nullptr, file + ": no such state machine asset"};
  std::string text, error;
  if (!ReadAssetFile(path, text, error)) return {nullptr, file + " " + error};
  auto controller = std::make_shared<AnimatorController>();
  if (!ParseAnimatorController(text, file, *controller, error)) return {nullptr, error};
  // Has to follow the parse, which starts by resetting the whole controller and would wipe a name
  // set earlier.
  controller->name = name;
  return {std::move(controller), ""};
}

}  // namespace ih
