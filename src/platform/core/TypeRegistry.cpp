/*
 * Keeps one info object per registered type and finds it by type or by name. The vector owns the
 * objects and both maps point at them, so growing it leaves those pointers valid.
 */
#include "platform/core/TypeRegistry.h"

namespace ih {

const Operation* TypeInfo::FindOp(std::string_view op) const {
  for (const Operation& o : ops)
    if (o.name == op) return &o;
  return nullptr;
}

TypeRegistry& TypeRegistry::Global() {
  static TypeRegistry registry;
  return registry;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo& TypeRegistry::Add(std::type_index type, std::unique_ptr<TypeInfo> info) {
  const TypeInfo* raw = info.get();
  types_.push_back(std::move(info));
  byType_[type] = raw;
  byName_[raw->name] = raw;
  return *raw;
}

}  // namespace ih
