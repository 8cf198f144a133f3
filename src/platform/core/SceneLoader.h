// Reads scene files (assets/scenes/NAME.json) and templates (assets/templates/NAME.json) into objects that
// are not yet alive. Any fault (syntax, unknown type or field, wrong field type, a number out of its
// field's range, dangling reference, a template that holds itself, nesting deeper than 64, a name leaving
// its asset folder, a file over 16 MiB) stops the build with one message naming the file, the object and
// the field; nothing of it starts.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"

namespace ih {

class Runtime;

class SceneLoader {
 public:
  explicit SceneLoader(Runtime& runtime);
  ~SceneLoader();

  // Builds every object of the scene, parents before children. False (with `error`) on any fault.
  bool BuildScene(const std::string& name, std::vector<std::unique_ptr<GameObject>>& out, std::string& error);
  // Builds one copy of a template; returns its root, or null (with `error`).
  GameObject* BuildTemplate(const std::string& name, std::vector<std::unique_ptr<GameObject>>& out,
                            std::string& error);
  // Scene names of the build, in build order (assets/scenes/build.json).
  std::vector<std::string> BuildScenes() const;
  // Name of the scene file a scene name refers to (the build list may give aliases).
  std::string ResolveSceneName(const std::string& name) const;

 private:
  friend class NodeBuilder;
  // Builds a template whose root sits `depth` levels below the top of what is being built.
  GameObject* BuildTemplateAt(const std::string& name, std::vector<std::unique_ptr<GameObject>>& out,
                              std::string& error, int depth);
  const nlohmann::json* LoadTemplateDoc(const std::string& name, std::string& error);

  Runtime& runtime_;
  std::map<std::string, std::unique_ptr<nlohmann::json>> templateCache_;
  std::vector<std::string> building_;  // templates being built, outermost first
};

// Applies the fields of one JSON object to a record or component through its field list; used by the
// loader and by other readers of JSON assets (state behaviours). References are not allowed there.
// Returns false and sets `error` (naming the field) on the first fault.
bool ReadFieldsFromJson(const nlohmann::json& node, const std::function<void(FieldVisitor&)>& fields,
                        std::string& error);

}  // namespace ih
