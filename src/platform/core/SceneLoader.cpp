/*
 * Turns JSON scene and template documents into GameObjects appended to the caller's vector.
 * NodeBuilder walks the object tree, and a JsonFieldReader checks and stores the values of each
 * node and component. References and bindings wait in a FileContext until the whole tree of a file
 * exists; Resolve then turns their ids into pointers, so an id may be used before the object that
 * carries it. A node naming a template re-enters the loader, which gives that template a
 * FileContext of its own, so ids inside it are not visible to the file using it. Faults travel as
 * LoadError and end as an error text.
 */
#include "platform/core/SceneLoader.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <stdexcept>
#include <unordered_map>

#include "platform/core/AssetFiles.h"
#include "platform/core/JsonNumbers.h"
#include "platform/core/Runtime.h"

namespace ih {

using nlohmann::json;

namespace {

// Carries a complete message up to BuildScene, BuildTemplateAt or ReadFieldsFromJson, which catch
// it and hand the text to their caller.
struct LoadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Ids, references and bindings of one file (a scene, or one copy of a template).
struct FileContext {
  std::string file;
  // The objects are owned by the output vector; growing that vector moves its unique_ptrs but not
  // the objects, so these pointers stay good during the build.
  std::unordered_map<std::string, GameObject*> ids;
  struct PendingRef {
    // Resolve writes through this pointer, so the visited field must stay at the same address
    // until then.
    RefBase* ref;
    std::string id;
    // Only the address is kept, so the RefTarget handed to VisitRef must live until Resolve.
    const RefTarget* target;
    std::string where;
  };
  struct PendingBinding {
    Binding* binding;
    std::string id;
    std::string where;
  };
  std::vector<PendingRef> refs;
  std::vector<PendingBinding> bindings;
};

// The library stores numbers as signed, unsigned or floating, and all three fall to the default.
std::string Describe(const json& v) {
  switch (v.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return "a bool";
    case json::value_t::string:
      return "a text";
    case json::value_t::array:
      return "an array";
    case json::value_t::object:
      return "an object";
    default:
      return "a number";
  }
}

// Objects nest this deep at most, counting the objects of templates inside templates.
constexpr int kMaxDepth = 64;

// Both size limits are inclusive. Only the shape is tested here; whether a number fits a float is
// left to Float.
bool IsNumberArray(const json& v, size_t minSize, size_t maxSize) {
  if (!v.is_array() || v.size() < minSize || v.size() > maxSize) return false;
  for (const json& e : v)
    if (!e.is_number()) return false;
  return true;
}

// Takes six or eight hex digits after '#', and writes the colour only when every digit was valid.
bool ParseHexColor(const std::string& s, Color& c) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  unsigned value = 0;
  for (size_t i = 1; i < s.size(); ++i) {
    const char ch = s[i];
    // Each digit pushes the earlier ones up four bits, so eight digits exactly fill 32 bits.
    value <<= 4;
    if (ch >= '0' && ch <= '9')
      value |= ch - '0';
    else if (ch >= 'a' && ch <= 'f')
      value |= ch - 'a' + 10;
    else if (ch >= 'A' && ch <= 'F')
      value |= ch - 'A' + 10;
    else
      return false;
  }
  // Six digits get an opaque alpha appended: #ff8800 becomes 0xff8800ff, which splits into 1,
  // 0.533, 0 and 1.
  if (s.size() == 7) value = (value << 8) | 0xff;
  c = {((value >> 24) & 0xff) / 255.0f, ((value >> 16) & 0xff) / 255.0f, ((value >> 8) & 0xff) / 255.0f,
       (value & 0xff) / 255.0f};
  return true;
}

// Reads a field list from one JSON object. Throws LoadError naming the field on the first fault.
class JsonFieldReader final : public FieldVisitor {
 public:
  // The node is held by address and must outlive the reader. A null context forbids bindings and
  // references by id; a null runtime skips the test that a named template exists.
  JsonFieldReader(const json& node, FileContext* context, Runtime* runtime, std::string where)
      : context_(context), runtime_(runtime), where_(std::move(where)) {
    frames_.push_back({&node, nullptr, "", {}});
  }

  // Marks a key that the caller handles itself, so that CheckUnknown does not reject it.
  void Ignore(const char* key) { frames_.back().visited.insert(key); }
  // Call this after the last field was visited: a key counts as known only once Lookup has asked
  // for it or Ignore has named it.
  void CheckUnknown() { CheckUnknownKeys(frames_.back()); }

  // An absent key leaves the value untouched, here and in the other overloads, so a default or a
  // value set by a template survives.
  void Visit(const char* name, int& value) override {
    if (const json* v = Lookup(name)) value = Whole(*v, name);
  }
  void Visit(const char* name, float& value) override {
    if (const json* v = Lookup(name)) value = Float(*v, name);
  }
  void Visit(const char* name, bool& value) override {
    if (const json* v = Lookup(name)) {
      if (!v->is_boolean()) Fail(name, "expected true or false, found " + Describe(*v));
      value = v->get<bool>();
    }
  }
  void Visit(const char* name, std::string& value) override {
    if (const json* v = Lookup(name)) {
      if (!v->is_string()) Fail(name, "expected a text, found " + Describe(*v));
      value = v->get<std::string>();
    }
  }
  void Visit(const char* name, Vec2& value) override {
    if (const json* v = Lookup(name)) {
      if (!IsNumberArray(*v, 2, 2)) Fail(name, "expected [x, y]");
      value = {At(*v, 0, name), At(*v, 1, name)};
    }
  }
  void Visit(const char* name, Vec3& value) override {
    if (const json* v = Lookup(name)) {
      if (!IsNumberArray(*v, 3, 3)) Fail(name, "expected [x, y, z]");
      value = {At(*v, 0, name), At(*v, 1, name), At(*v, 2, name)};
    }
  }
  void Visit(const char* name, Vec4& value) override {
    if (const json* v = Lookup(name)) {
      if (!IsNumberArray(*v, 4, 4)) Fail(name, "expected [x, y, z, w]");
      value = {At(*v, 0, name), At(*v, 1, name), At(*v, 2, name), At(*v, 3, name)};
    }
  }
  void Visit(const char* name, Color& value) override {
    if (const json* v = Lookup(name)) {
      if (v->is_string()) {
        if (!ParseHexColor(v->get<std::string>(), value)) Fail(name, "expected a colour like \"#ff8800\"");
      } else if (IsNumberArray(*v, 3, 4)) {
        // Three numbers mean an opaque colour. Unlike the hex form, this one does not hold the
        // channels to 0 to 1 here.
        value = {At(*v, 0, name), At(*v, 1, name), At(*v, 2, name), v->size() == 4 ? At(*v, 3, name) : 1.0f};
      } else {
        Fail(name, "expected a colour [r, g, b] or [r, g, b, a] or \"#rrggbb\"");
      }
    }
  }
  void Visit(const char* name, Quat& value) override {
    if (const json* v = Lookup(name)) value = ReadRotation(*v, name);
  }
  // Accepts a listed value or a listed name. A number that WholeNumber cannot convert leaves the
  // optional empty, which equals no entry, so it ends at the message with the choices.
  void VisitEnum(const char* name, int& value, std::span<const EnumName> names) override {
    const json* v = Lookup(name);
    if (!v) return;
    if (v->is_number()) {
      const std::optional<int> number = WholeNumber(*v);
      for (const EnumName& n : names)
        if (number == n.value) {
          value = n.value;
          return;
        }
    }
    if (v->is_string()) {
      for (const EnumName& n : names)
        if (v->get<std::string>() == n.name) {
          value = n.value;
          return;
        }
    }
    std::string choices;
    for (const EnumName& n : names) choices += (choices.empty() ? "" : ", ") + std::string(n.name);
    Fail(name, "expected one of " + choices);
  }
  void VisitRef(const char* name, RefBase& ref, const RefTarget& target) override {
    const json* v = Lookup(name);
    if (!v) return;
    // An explicit null clears a reference that a template or default has set, while an absent key
    // keeps it.
    if (v->is_null()) {
      ref.Reset();
      return;
    }
    if (!v->is_string()) Fail(name, "expected the id of an object, found " + Describe(*v));
    if (!context_) Fail(name, "references to objects are not allowed here");
    // The object with this id may come later in the file, so only the request is stored; Resolve
    // looks it up.
    context_->refs.push_back({&ref, v->get<std::string>(), &target, FieldWhere(name)});
  }
  // Checks the name but does not build the template, so a template may name itself in such a field
  // without counting as holding itself. An empty name is accepted and skips both checks.
  void VisitTemplate(const char* name, TemplateRef& value) override {
    const json* v = Lookup(name);
    if (!v) return;
    if (!v->is_string()) Fail(name, "expected a template name, found " + Describe(*v));
    value.name = v->get<std::string>();
    if (!value.name.empty() && !IsAssetName(value.name))
      Fail(name, "'" + value.name + "' is not a template name (" + kAssetNameRule + ")");
    if (!value.name.empty() && runtime_ && runtime_->FindAsset("templates/" + value.name + ".json").empty())
      Fail(name, "no template named '" + value.name + "'");
  }
  void VisitBindings(const char* name, std::vector<Binding>& bindings) override {
    const json* v = Lookup(name);
    if (!v) return;
    if (!v->is_array()) Fail(name, "expected a list of bindings");
    if (!context_) Fail(name, "bindings are not allowed here");
    // The list gets its final size before the loop because the address of each entry is queued
    // below; growing it entry by entry could move them.
    bindings.resize(v->size());
    for (size_t i = 0; i < v->size(); ++i) {
      const json& b = (*v)[i];
      const std::string where = FieldWhere(name) + "[" + std::to_string(i) + "]";
      if (!b.is_object() || !b.contains("target") || !b["target"].is_string() || !b.contains("op") ||
          !b["op"].is_string())
        throw LoadError(where + ": expected {\"target\": id, \"op\": name}");
      for (const auto& [key, unused] : b.items())
        if (key != "target" && key != "op" && key != "arg" && key != "component")
          throw LoadError(where + ": unknown key '" + key + "'");
      Binding& out = bindings[i];
      out.op = b["op"].get<std::string>();
      if (b.contains("component")) out.component = b["component"].get<std::string>();
      if (b.contains("arg")) {
        const json& a = b["arg"];
        // Integers are tested first because is_number is also true for them: 5 becomes an Int
        // argument and 5.0 a Float. The place is passed along since an argument has no frame of
        // its own.
        if (a.is_number_integer())
          out.arg = Arg::Int(Whole(a, "arg", where));
        else if (a.is_number())
          out.arg = Arg::Float(Float(a, "arg", where));
        else if (a.is_boolean())
          out.arg = Arg::Bool(a.get<bool>());
        else if (a.is_string())
          out.arg = Arg::Text(a.get<std::string>());
        else
          throw LoadError(where + ": an argument is a number, a bool or a text");
      }
      context_->bindings.push_back({&out, b["target"].get<std::string>(), where});
    }
  }
  // On true a new frame is open and the caller must close it with EndArray; on false nothing was
  // pushed and `count` is unchanged.
  bool BeginArray(const char* name, size_t& count) override {
    const json* v = Lookup(name);
    if (!v) return false;
    if (!v->is_array()) Fail(name, "expected an array, found " + Describe(*v));
    count = v->size();
    frames_.push_back({v, nullptr, FieldPath(name), {}});
    return true;
  }
  // Selects what a null field name refers to from now on. The index must be below the count from
  // BeginArray, as the lookup is not bounds checked.
  void BeginElement(size_t index) override {
    Frame& f = frames_.back();
    f.element = &(*f.node)[index];
    f.elementIndex = index;
  }
  void EndArray() override { frames_.pop_back(); }
  bool BeginRecord(const char* name) override {
    const json* v = Lookup(name);
    if (!v) return false;
    if (!v->is_object()) Fail(name, "expected an object, found " + Describe(*v));
    frames_.push_back({v, nullptr, FieldPath(name), {}});
    return true;
  }
  // The check comes before the pop because the keys seen in this record are kept in its frame.
  void EndRecord() override {
    CheckUnknownKeys(frames_.back());
    frames_.pop_back();
  }

  // Takes the value itself rather than looking it up, so Build can call it directly; `name` serves
  // only for messages.
  Quat ReadRotation(const json& v, const char* name) {
    if (IsNumberArray(v, 3, 3)) return EulerDegrees(At(v, 0, name), At(v, 1, name), At(v, 2, name));
    if (v.is_object() && v.contains("quat") && IsNumberArray(v["quat"], 4, 4)) {
      const json& q = v["quat"];
      // The file lists w last but the constructor takes it first, so [0, 0, 0, 1] gives the
      // identity.
      const Quat rotation(At(q, 3, name), At(q, 0, name), At(q, 1, name), At(q, 2, name));
      // The dot product is the squared length, so this refuses lengths below 0.000001, where
      // normalizing would divide by almost nothing.
      if (glm::dot(rotation, rotation) < 1e-12f) Fail(name, "a rotation quaternion must not be all zeros");
      return glm::normalize(rotation);
    }
    Fail(name, "expected Euler degrees [x, y, z] or {\"quat\": [x, y, z, w]}");
    return kIdentity;
  }

 private:
  // One open object or array. For an object, `visited` collects the keys asked for; for an array,
  // `element` and `elementIndex` follow BeginElement.
  struct Frame {
    const json* node;
    const json* element;  // current element when `node` is an array
    std::string path;
    std::set<std::string> visited;
    size_t elementIndex = 0;
  };

  // A whole number within int range; `where` names the place when it is not a field of the frame.
  int Whole(const json& v, const char* name, const std::string& where = {}) const {
    if (!v.is_number()) Fail(name, "expected a whole number, found " + Describe(v));
    if (const std::optional<int> number = WholeNumber(v)) return *number;
    const std::string what = WholeNumberProblem(v);
    // For a binding argument the frame's path would only say 'arg'; the passed place also tells
    // which list entry is meant.
    if (!where.empty()) throw LoadError(where + ": " + what);
    Fail(name, what);
  }
  float Float(const json& v, const char* name, const std::string& where = {}) const {
    if (!v.is_number()) Fail(name, "expected a number, found " + Describe(v));
    if (const std::optional<float> number = FloatNumber(v)) return *number;
    const std::string what = FloatNumberProblem(v);
    if (!where.empty()) throw LoadError(where + ": " + what);
    Fail(name, what);
  }
  float At(const json& array, size_t i, const char* name) const { return Float(array[i], name); }

  // A null name stands for the current array element. Otherwise the key is marked as known even
  // when it is absent, and absence is reported as null rather than as a fault.
  const json* Lookup(const char* name) {
    Frame& f = frames_.back();
    if (!name) return f.element;
    if (!f.node->is_object()) Fail(name, "this value is not an object");
    f.visited.insert(name);
    auto it = f.node->find(name);
    return it == f.node->end() ? nullptr : &*it;
  }
  // Builds the dotted path for messages: field "x" of the record at index 2 of array "points"
  // reads points[2].x.
  std::string FieldPath(const char* name) const {
    const Frame& f = frames_.back();
    if (!name) return f.path + "[" + std::to_string(f.elementIndex) + "]";
    return f.path.empty() ? std::string(name) : f.path + "." + name;
  }
  std::string FieldWhere(const char* name) const { return where_ + " field '" + FieldPath(name) + "'"; }
  [[noreturn]] void Fail(const char* name, const std::string& what) const {
    throw LoadError(FieldWhere(name) + ": " + what);
  }
  // Catches misspelt keys, which would otherwise leave a field at its old value without notice.
  // Arrays and plain values have no keys to check.
  void CheckUnknownKeys(const Frame& f) const {
    if (!f.node->is_object()) return;
    for (const auto& [key, unused] : f.node->items())
      if (!f.visited.count(key)) {
        const std::string path = f.path.empty() ? key : f.path + "." + key;
        throw LoadError(where_ + " field '" + path + "': unknown field");
      }
  }

  FileContext* context_;
  Runtime* runtime_;
  std::string where_;
  // The innermost open value is last. The constructor pushes the root, so the stack keeps at least
  // one frame as long as Begin and End calls pair up.
  std::vector<Frame> frames_;
};

// The keys Build accepts on an object. "description" is let through but not read, so it can hold a
// note.
const std::set<std::string> kNodeKeys = {"id",         "name",     "tag",      "layer",
                                         "active",     "position", "rotation", "scale",
                                         "components", "children", "template", "description"};

}  // namespace

// ---------------------------------------------------------------------------------------------------------

class NodeBuilder {
 public:
  NodeBuilder(Runtime& runtime, SceneLoader& loader, FileContext& context,
              std::vector<std::unique_ptr<GameObject>>& out)
      : runtime_(runtime), loader_(loader), context_(context), out_(out) {}

  GameObject* Build(const json& node, GameObject* parent, const std::string& parentPath, int depth);
  void Resolve();

 private:
  Runtime& runtime_;
  SceneLoader& loader_;
  FileContext& context_;
  std::vector<std::unique_ptr<GameObject>>& out_;
};

// Makes one object and its subtree. A template is built first and the node's own keys are laid
// over it, then the children follow. It throws on a fault and leaves the removal of half-built
// objects to the function that catches it.
GameObject* NodeBuilder::Build(const json& node, GameObject* parent, const std::string& parentPath,
                               int depth) {
  // Top objects of a scene have depth 0, so depth 64 still builds and 65 throws.
  if (depth > kMaxDepth)
    throw LoadError(context_.file + ": objects nested more than " + std::to_string(kMaxDepth) +
                    " deep (templates included) under '" + parentPath + "'");
  if (!node.is_object())
    throw LoadError(context_.file + ": an object under '" + parentPath + "' is not a JSON object");
  // Returns a pointer into the node's own text, or null when the key is absent; a value of another
  // type throws.
  const auto text = [&](const char* key) -> const std::string* {
    if (!node.contains(key)) return nullptr;
    if (!node[key].is_string())
      throw LoadError(context_.file + ": an object under '" + parentPath + "' key '" + key +
                      "': expected a text, found " + Describe(node[key]));
    return node[key].get_ptr<const std::string*>();
  };
  const std::string* templateName = text("template");
  const std::string* givenName = text("name");
  // A node's own name wins, then the template's name, then the fixed fallback.
  const std::string name = givenName ? *givenName : templateName ? *templateName : "GameObject";
  const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
  const std::string where = context_.file + ": object '" + path + "'";
  for (const auto& [key, unused] : node.items())
    if (!kNodeKeys.count(key)) throw LoadError(where + ": unknown key '" + key + "'");

  GameObject* obj = nullptr;
  if (templateName) {
    std::string error;
    // Entering a template costs one level: a node at depth 3 has its template root built at depth
    // 4. A failure inside gets this object's place put in front, so nested faults show the way
    // down.
    obj = loader_.BuildTemplateAt(*templateName, out_, error, depth + 1);
    if (!obj) throw LoadError(where + ": " + error);
    // Replaces the name the template file gave its root, even when this node has no name and the
    // template's file name is used.
    obj->SetName(name);
  } else {
    auto owned = std::make_unique<GameObject>(name);
    obj = owned.get();
    out_.push_back(std::move(owned));
  }
  // False keeps the local position, rotation and scale as they are, now read relative to the new
  // parent.
  if (parent) obj->transform().SetParent(&parent->transform(), false);

  if (node.contains("id")) {
    if (!node["id"].is_string()) throw LoadError(where + " key 'id': expected a text");
    const std::string id = node["id"].get<std::string>();
    // emplace refuses a key that is already there. Ids are unique per FileContext only, so two
    // copies of one template do not clash.
    if (!context_.ids.emplace(id, obj).second) throw LoadError(where + ": the id '" + id + "' is used twice");
  }

  JsonFieldReader props(node, nullptr, &runtime_, where);
  // Starting from the object's present values makes absent keys keep what the template set.
  std::string tag = obj->tag();
  int layer = obj->layer();
  bool active = obj->activeSelf();
  props.Visit("tag", tag);
  props.Visit("layer", layer);
  props.Visit("active", active);
  // Visit accepts any int, so the range has to be tested before the layer is stored.
  if (layer < 0 || layer > 31) throw LoadError(where + " key 'layer': layers are 0 to 31");
  obj->SetTag(tag);
  obj->SetLayer(layer);
  obj->SetActive(active);
  Transform& t = obj->transform();
  Vec3 position = t.localPosition(), scale = t.localScale();
  Quat rotation = t.localRotation();
  props.Visit("position", position);
  props.Visit("scale", scale);
  if (node.contains("rotation")) rotation = props.ReadRotation(node["rotation"], "rotation");
  t.SetLocalPosition(position);
  t.SetLocalRotation(rotation);
  t.SetLocalScale(scale);

  if (node.contains("components")) {
    const json& comps = node["components"];
    if (!comps.is_array()) throw LoadError(where + " key 'components': expected an array");
    for (const json& cj : comps) {
      if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
        throw LoadError(where + ": a component needs a \"type\"");
      const std::string typeName = cj["type"].get<std::string>();
      const TypeInfo* type = TypeRegistry::Global().Find(typeName);
      if (!type) throw LoadError(where + ": unknown component type '" + typeName + "'");
      Component* c = obj->GetComponent(typeName);
      // With a template, an entry changes the component of that type if there is one, and only in
      // the fields it names. Without a template each entry adds a component.
      if (!c || !node.contains("template")) c = obj->AddComponent(*type);
      JsonFieldReader reader(cj, &context_, &runtime_, where + " component '" + typeName + "'");
      reader.Ignore("type");
      bool enabled = c->enabled();
      reader.Visit("enabled", enabled);  // a component may start switched off
      c->SetEnabled(enabled);
      // Hands the reader to the component's own field list. This must come before CheckUnknown,
      // since it is what marks those keys as known.
      c->Fields(reader);
      reader.CheckUnknown();
    }
  }
  if (node.contains("children")) {
    const json& children = node["children"];
    if (!children.is_array()) throw LoadError(where + " key 'children': expected an array");
    // These children are linked after the ones a template brought along.
    for (const json& child : children) Build(child, obj, path, depth + 1);
  }
  return obj;
}

// Run this once the whole file is built, or ids of later objects would be missing. The first id or
// operation that cannot be found throws.
void NodeBuilder::Resolve() {
  auto find = [&](const std::string& id, const std::string& where) -> GameObject* {
    auto it = context_.ids.find(id);
    if (it == context_.ids.end()) throw LoadError(where + ": no object with id '" + id + "'");
    return it->second;
  };
  for (const auto& p : context_.refs) {
    GameObject* obj = find(p.id, p.where);
    // The RefTarget picks from the object what this reference can hold; null means the object has
    // nothing fitting.
    Object* target = p.target->find(*obj);
    if (!target) throw LoadError(p.where + ": object '" + p.id + "' has no " + p.target->typeName);
    *p.ref = RefBase(target);
  }
  for (const auto& p : context_.bindings) {
    GameObject* obj = find(p.id, p.where);
    Binding& b = *p.binding;
    bool offered = false;
    for (const auto& c : obj->components())
      if ((b.component.empty() || c->type().name == b.component) && c->type().FindOp(b.op)) offered = true;
    if (!offered)
      throw LoadError(p.where + ": no component of '" + p.id + "' offers the operation '" + b.op + "'");
    // Only the object is stored; the component that offered the operation is not recorded.
    b.target = obj;
  }
}

// ---------------------------------------------------------------------------------------------------------

SceneLoader::SceneLoader(Runtime& runtime) : runtime_(runtime) {}
// Defined here because the header only forward-declares json, and destroying the template cache
// needs the complete type.
SceneLoader::~SceneLoader() = default;

bool SceneLoader::BuildScene(const std::string& name, std::vector<std::unique_ptr<GameObject>>& out,
                             std::string& error) {
  const std::string fileName = ResolveSceneName(name);
  // Tested after the alias is applied, so a name that comes from the build list must follow the
  // same rule.
  if (!IsAssetName(fileName)) {
    error = "Scene '" + fileName + "' is not a scene name (" + kAssetNameRule + ")";
    return false;
  }
  const std::filesystem::path path = runtime_.FindAsset("scenes/" + fileName + ".json");
  if (path.empty()) {
    error = "Scene '" + name + "' not found: there is no scenes/" + fileName + ".json in the asset folders";
    return false;
  }
  std::string text;
  if (!ReadAssetFile(path, text, error)) {
    error = "Scene file " + path.string() + " " + error;
    return false;
  }
  FileContext context;
  context.file = "Scene file " + path.string();
  try {
    const json doc = json::parse(text);
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
      throw LoadError(context.file + ": expected {\"objects\": [...]}");
    for (const auto& [key, unused] : doc.items())
      if (key != "objects" && key != "description")
        throw LoadError(context.file + ": unknown key '" + key + "'");
    NodeBuilder builder(runtime_, *this, context, out);
    for (const json& node : doc["objects"]) builder.Build(node, nullptr, "", 0);
    // Comes after the loop so that objects in different top-level trees can refer to each other.
    builder.Resolve();
  } catch (const json::exception& e) {
    error = context.file + ": " + e.what();
    out.clear();
    return false;
  } catch (const LoadError& e) {
    error = e.what();
    // Empties the whole vector, including anything it held before the call, unlike
    // BuildTemplateAt, which removes only its own objects.
    out.clear();
    return false;
  }
  return true;
}

// The cache owns the document, and later insertions do not move it, so the pointer stays good
// between calls. Failures are not cached and are tried again; a cached file is not read again.
const json* SceneLoader::LoadTemplateDoc(const std::string& name, std::string& error) {
  auto it = templateCache_.find(name);
  if (it != templateCache_.end()) return it->second.get();
  if (!IsAssetName(name)) {
    error = "'" + name + "' is not a template name (" + kAssetNameRule + ")";
    return nullptr;
  }
  const std::filesystem::path path = runtime_.FindAsset("templates/" + name + ".json");
  if (path.empty()) {
    error = "Template '" + name + "' not found: there is no templates/" + name + ".json in the asset folders";
    return nullptr;
  }
  std::string text;
  if (!ReadAssetFile(path, text, error)) {
    error = "Template file " + path.string() + " " + error;
    return nullptr;
  }
  try {
    // Parsing comes before the insertion, so a malformed file leaves no cache entry.
    auto doc = std::make_unique<json>(json::parse(text));
    const json* raw = doc.get();
    templateCache_[name] = std::move(doc);
    return raw;
  } catch (const json::exception& e) {
    error = "Template file " + path.string() + ": " + e.what();
    return nullptr;
  }
}

GameObject* SceneLoader::BuildTemplate(const std::string& name, std::vector<std::unique_ptr<GameObject>>& out,
                                       std::string& error) {
  return BuildTemplateAt(name, out, error, 0);
}

GameObject* SceneLoader::BuildTemplateAt(const std::string& name,
                                         std::vector<std::unique_ptr<GameObject>>& out, std::string& error,
                                         int depth) {
  const std::string file = "Template file templates/" + name + ".json";
  // A template that holds itself (directly or through others) would be built for ever.
  if (std::find(building_.begin(), building_.end(), name) != building_.end()) {
    // While A builds B and B asks for A, the chain reads A -> B -> A.
    std::string chain;
    for (const std::string& t : building_) chain += t + " -> ";
    error = file + ": template '" + name + "' holds itself (" + chain + name + ")";
    return nullptr;
  }
  const json* doc = LoadTemplateDoc(name, error);
  if (!doc) return nullptr;
  FileContext context;
  context.file = file;
  // Objects before this index belong to the caller or an enclosing build and must survive a
  // failure here.
  const size_t firstNew = out.size();
  // Pushed only once the document is loaded, and popped below on success and after either caught
  // fault, so the list mirrors the nesting.
  building_.push_back(name);
  GameObject* root = nullptr;
  try {
    NodeBuilder builder(runtime_, *this, context, out);
    root = builder.Build(*doc, nullptr, "", depth);
    builder.Resolve();
  } catch (const json::exception& e) {
    error = context.file + ": " + e.what();
    root = nullptr;
  } catch (const LoadError& e) {
    error = e.what();
    // Resolve may throw after Build has already set the root, so it is cleared to mark the
    // failure.
    root = nullptr;
  }
  building_.pop_back();
  // The new root gets its parent only after this function returns, so no object outside the erased
  // range is linked to it.
  if (!root) out.erase(out.begin() + static_cast<std::ptrdiff_t>(firstNew), out.end());
  return root;
}

namespace {
// Yields a JSON object in every case, so callers can test for keys at once. A missing file is
// silent, while an unreadable or malformed one is logged. The file is read anew on each call.
json ReadBuildList(const Runtime& runtime) {
  const std::filesystem::path path = runtime.FindAsset("scenes/build.json");
  if (path.empty()) return json::object();
  std::string text, error;
  if (!ReadAssetFile(path, text, error)) {
    Log("Build list " + path.string() + " " + error + "; no build scenes");
    return json::object();
  }
  // The last argument turns exceptions off; a syntax error then gives a discarded value.
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log("Build list " + path.string() + " is not valid JSON; no build scenes");
    return json::object();
  }
  return doc;
}
}  // namespace

std::vector<std::string> SceneLoader::BuildScenes() const {
  std::vector<std::string> scenes;
  const json doc = ReadBuildList(runtime_);
  if (doc.contains("scenes") && doc["scenes"].is_array())
    for (const json& s : doc["scenes"])
      if (s.is_string()) scenes.push_back(s.get<std::string>());
  return scenes;
}

// Follows one alias step only: if "start" maps to "level1", the result is "level1" even when that
// is an alias too. Other names come back unchanged.
std::string SceneLoader::ResolveSceneName(const std::string& name) const {
  const json doc = ReadBuildList(runtime_);
  if (doc.contains("aliases") && doc["aliases"].is_object() && doc["aliases"].contains(name) &&
      doc["aliases"][name].is_string())
    return doc["aliases"][name].get<std::string>();
  return name;
}

// Has neither context nor runtime, so template names are checked for form only. Fields read before
// a fault keep their new values, so on false the target may be partly changed.
bool ReadFieldsFromJson(const json& node, const std::function<void(FieldVisitor&)>& fields,
                        std::string& error) {
  try {
    JsonFieldReader reader(node, nullptr, nullptr, "");
    reader.Ignore("type");
    fields(reader);
    reader.CheckUnknown();
    return true;
  } catch (const LoadError& e) {
    error = e.what();
  } catch (const json::exception& e) {
    error = e.what();
  }
  return false;
}

}  // namespace ih
