// One field list per component type, declared by a visitor: `void Fields(FieldVisitor& v) { v("speed",
// speed); }`. The same list serves scene files, templates and checks.
#pragma once

#include <concepts>
#include <cstddef>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace ih {

class GameObject;

// Name of an object template (assets/templates/NAME.json).
struct TemplateRef {
  std::string name;
  explicit operator bool() const { return !name.empty(); }
  bool operator==(const TemplateRef&) const = default;
};

struct EnumName {
  const char* name;
  int value;
};

// What a reference field may point at: an object, or the first component of a type on an object.
struct RefTarget {
  const char* typeName;
  Object* (*find)(GameObject&);
};

template <class T>
Object* FindOnObject(GameObject& obj);  // defined in GameObject.h
template <class T>
const char* RefTypeName();  // defined in GameObject.h

// Asset named by a text in scene files (clips, textures, materials): a type with `std::string asset`.
template <class T>
concept AssetName = requires(T t) {
  { t.asset } -> std::convertible_to<std::string>;
  T::kAssetName;
};

template <class T>
concept Record = requires(T t, class FieldVisitor& v) {
  t.Fields(v);
};

// Enumerations used as fields provide `std::span<const EnumName> EnumNames(E)` next to their declaration.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  { EnumNames(e) } -> std::convertible_to<std::span<const EnumName>>;
};

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;

  // `name` is null for the current element of an array.
  virtual void Visit(const char* name, int& value) = 0;
  virtual void Visit(const char* name, float& value) = 0;
  virtual void Visit(const char* name, bool& value) = 0;
  virtual void Visit(const char* name, std::string& value) = 0;
  virtual void Visit(const char* name, Vec2& value) = 0;
  virtual void Visit(const char* name, Vec3& value) = 0;
  virtual void Visit(const char* name, Vec4& value) = 0;
  virtual void Visit(const char* name, Color& value) = 0;
  virtual void Visit(const char* name, Quat& value) = 0;
  virtual void VisitEnum(const char* name, int& value, std::span<const EnumName> names) = 0;
  virtual void VisitRef(const char* name, RefBase& ref, const RefTarget& target) = 0;
  virtual void VisitTemplate(const char* name, TemplateRef& value) = 0;
  virtual void VisitBindings(const char* name, std::vector<Binding>& bindings) = 0;
  // Arrays: returns false when the field is absent (the value keeps its default); sets `count` otherwise.
  virtual bool BeginArray(const char* name, size_t& count) = 0;
  virtual void BeginElement(size_t index) = 0;
  virtual void EndArray() = 0;
  // Nested records: returns false when absent.
  virtual bool BeginRecord(const char* name) = 0;
  virtual void EndRecord() = 0;

  template <class T>
  void operator()(const char* name, T& value) {
    VisitValue(name, value);
  }

 private:
  template <class T>
  void VisitValue(const char* name, T& value) {
    if constexpr (std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, bool> ||
                  std::is_same_v<T, std::string> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> ||
                  std::is_same_v<T, Vec4> || std::is_same_v<T, Color> || std::is_same_v<T, Quat>) {
      Visit(name, value);
    } else if constexpr (NamedEnum<T>) {
      int v = static_cast<int>(value);
      VisitEnum(name, v, EnumNames(value));
      value = static_cast<T>(v);
    } else if constexpr (std::is_same_v<T, TemplateRef>) {
      VisitTemplate(name, value);
    } else if constexpr (std::is_base_of_v<RefBase, T>) {
      VisitRefOf(name, value);
    } else if constexpr (AssetName<T>) {
      Visit(name, value.asset);
    } else if constexpr (requires {
                           value.bindings;
                           value.RemoveAllListeners();
                         }) {
      VisitBindings(name, value.bindings);
    } else if constexpr (requires {
                           value.resize(size_t{});
                           value[0];
                         }) {
      size_t count = value.size();
      if (BeginArray(name, count)) {
        value.resize(count);
        for (size_t i = 0; i < count; ++i) {
          BeginElement(i);
          VisitElement(value[i]);
        }
        EndArray();
      }
    } else if constexpr (Record<T>) {
      if (BeginRecord(name)) {
        value.Fields(*this);
        EndRecord();
      }
    } else {
      static_assert(sizeof(T) == 0, "this field type has no scene-file form");
    }
  }
  template <class T>
  void VisitElement(T& value) {
    VisitValue(nullptr, value);
  }
  void VisitElement(std::vector<bool>::reference value) {
    bool b = value;
    Visit(nullptr, b);
    value = b;
  }
  template <class T>
  void VisitRefOf(const char* name, Ref<T>& ref) {
    static const RefTarget target{RefTypeName<T>(), &FindOnObject<T>};
    VisitRef(name, ref, target);
  }
};

}  // namespace ih
