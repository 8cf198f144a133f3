#include "platform/anim/ControllerLibrary.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/anim/ControllerParser.h"
#include "platform/core/Runtime.h"

namespace ih {
namespace {

// Asset names may name subfolders of anim/ but never leave it.
bool IsAssetName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
  size_t start = 0;
  while (start <= name.size()) {
    const size_t end = std::min(name.find('/', start), name.size());
    const std::string_view segment = name.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

ControllerLibrary& ControllerLibrary::Current() {
  Runtime& rt = Runtime::Get();
  if (ControllerLibrary* library = rt.Service<ControllerLibrary>()) return *library;
  return rt.AddService(std::make_unique<ControllerLibrary>());
}

ControllerLibrary::Result ControllerLibrary::Get(std::string_view name) {
  if (auto it = entries_.find(name); it != entries_.end())
    return {it->second.controller, it->second.error, false};
  Entry entry = Load(std::string(name));
  Result result{entry.controller, entry.error, !entry.controller};
  entries_.emplace(std::string(name), std::move(entry));
  return result;
}

ControllerLibrary::Entry ControllerLibrary::Load(const std::string& name) const {
  const std::string file = "anim/" + name + ".json";
  if (!IsAssetName(name)) return {nullptr, "'" + name + "' is not a state machine asset name"};
  const std::filesystem::path path = Runtime::Get().FindAsset(file);
  if (path.empty()) return {nullptr, file + ": no such state machine asset"};
  std::ifstream in(path, std::ios::binary);
  if (!in) return {nullptr, file + ": cannot be read"};
  std::ostringstream text;
  text << in.rdbuf();
  auto controller = std::make_shared<AnimatorController>();
  std::string error;
  if (!ParseAnimatorController(text.str(), file, *controller, error)) return {nullptr, error};
  controller->name = name;
  return {std::move(controller), ""};
}

}  // namespace ih
