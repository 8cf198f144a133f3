// Component types by name: factory, the hooks the type overrides, and the operations callable by name.
//   registry.Register<Spinner>("Spinner");                 // hooks detected, no operations
//   static void Describe(TypeBuilder<Door>& t) { t.Op<&Door::Open>("Open"); }   // picked up by Register
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Arg.h"
#include "platform/core/Component.h"
#include "platform/core/Hooks.h"

namespace ih {

using OperationFn = void (*)(Component&, const Arg&);

// One member function callable by name; takesArg tells whether call reads its Arg or ignores it.
struct Operation {
  std::string name;
  OperationFn call;
  bool takesArg;
};

// Calls one frame hook of a component of a known type without a virtual call, so the hook's body can be
// inlined into the loop that runs it for every component of the list.
using FrameHookFn = void (*)(Component&);

struct TypeInfo {
  std::string name;
  std::unique_ptr<Component> (*create)() = nullptr;
  uint32_t hooks = 0;
  // By FrameList: the type's own frame hooks (null where it has none).
  FrameHookFn frameHooks[static_cast<size_t>(FrameList::Count)] = {};
  std::vector<Operation> ops;
  const Operation* FindOp(std::string_view op) const;
  bool Has(Hook h) const { return (hooks & h) != 0; }
};

namespace detail {
// Takes a member function pointer type apart. Only plain member functions match: a const or
// noexcept one has another type and does not compile as an operation.
template <class F>
struct MemberFn;
template <class C, class R, class... P>
struct MemberFn<R (C::*)(P...)> {
  using Class = C;
  // The void added to the tuple keeps First well formed for a function without parameters; for
  // (int) First is int, for () it is void and goes unused.
  static constexpr size_t arity = sizeof...(P);
  using First = std::tuple_element_t<0, std::tuple<P..., void>>;
};

// Chooses the Arg accessor from the parameter type with reference and const removed, so const
// std::string& takes the text branch. The assert depends on T, so it fires only when an operation
// with an unsupported parameter type is registered.
template <class T>
decltype(auto) ArgAs(const Arg& a) {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<U, int>)
    return a.AsInt();
  else if constexpr (std::is_same_v<U, float>)
    return a.AsFloat();
  else if constexpr (std::is_same_v<U, bool>)
    return a.AsBool();
  else if constexpr (std::is_same_v<U, std::string> || std::is_same_v<U, std::string_view>)
    return a.AsText();
  else
    static_assert(sizeof(T) == 0, "operations take no argument or one int, float, bool or text");
}

// Tells overrides apart at compile time by the class in the pointer's type: &T::Update is a
// pointer to member of Component when T merely inherits it, and of the overriding class otherwise,
// also when that is a base between the two. Each hook must be accessible and not overloaded in T,
// or taking its address does not compile. A type overriding only Awake and Update yields
// kHookAwake | kHookUpdate.
template <class T>
constexpr uint32_t HooksOf() {
  uint32_t m = 0;
  if constexpr (!std::is_same_v<decltype(&T::Awake), void (Component::*)()>) m |= kHookAwake;
  if constexpr (!std::is_same_v<decltype(&T::OnEnable), void (Component::*)()>) m |= kHookOnEnable;
  if constexpr (!std::is_same_v<decltype(&T::Start), void (Component::*)()>) m |= kHookStart;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= kHookUpdate;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= kHookFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= kHookLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::OnOverlay), void (Component::*)()>) m |= kHookOverlay;
  if constexpr (!std::is_same_v<decltype(&T::OnContactBegin), void (Component::*)(const Contact&)>)
    m |= kHookContact;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(GameObject&)>)
    m |= kHookTrigger;
  if constexpr (!std::is_same_v<decltype(&T::OnDisable), void (Component::*)()>) m |= kHookOnDisable;
  if constexpr (!std::is_same_v<decltype(&T::OnDestroy), void (Component::*)()>) m |= kHookOnDestroy;
  return m;
}
// Fills a slot for each frame hook T has and leaves the others null. The qualified call
// T::Update() bypasses virtual dispatch, so the component passed must be exactly a T: an override
// in a class derived from T would be skipped.
template <class T>
void SetFrameHooks(TypeInfo& info) {
  constexpr uint32_t hooks = HooksOf<T>();
  auto& fns = info.frameHooks;
  if constexpr ((hooks & kHookUpdate) != 0)
    fns[static_cast<size_t>(FrameList::Update)] = [](Component& c) { static_cast<T&>(c).T::Update(); };
  if constexpr ((hooks & kHookFixedUpdate) != 0)
    fns[static_cast<size_t>(FrameList::FixedUpdate)] = [](Component& c) {
      static_cast<T&>(c).T::FixedUpdate();
    };
  if constexpr ((hooks & kHookLateUpdate) != 0)
    fns[static_cast<size_t>(FrameList::LateUpdate)] = [](Component& c) {
      static_cast<T&>(c).T::LateUpdate();
    };
  if constexpr ((hooks & kHookOverlay) != 0)
    fns[static_cast<size_t>(FrameList::Overlay)] = [](Component& c) { static_cast<T&>(c).T::OnOverlay(); };
}
}  // namespace detail

// Handed to a type's Describe during registration to add operations to the TypeInfo being built,
// which it refers to and does not own.
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}
  // Registers member function `Fn` (no argument, or one int, float, bool or text) as operation `name`.
  template <auto Fn>
  TypeBuilder& Op(const char* name) {
    using Traits = detail::MemberFn<decltype(Fn)>;
    // The function may come from a base of T, in which case Class names that base.
    static_assert(std::is_base_of_v<typename Traits::Class, T>);
    // Fn is a template argument, so the lambda captures nothing and converts to a plain function
    // pointer. The cast is unchecked: the caller must pass a component of type T. A function with
    // two or more parameters fails to compile here, as one value is passed.
    OperationFn call = [](Component& c, const Arg& a) {
      auto& self = static_cast<T&>(c);
      if constexpr (Traits::arity == 0) {
        (void)a;
        (self.*Fn)();
      } else {
        (self.*Fn)(detail::ArgAs<typename Traits::First>(a));
      }
    };
    info_.ops.push_back({name, call, Traits::arity > 0});
    return *this;
  }

 private:
  TypeInfo& info_;
};

// Holds one TypeInfo for each registered type, looked up by C++ type or by name.
class TypeRegistry {
 public:
  static TypeRegistry& Global();

  template <class T>
  const TypeInfo& Register(std::string name) {
    static_assert(std::is_base_of_v<Component, T>);
    // A type registered again keeps its first record, and the new name is ignored.
    if (const TypeInfo* existing = Of<T>()) return *existing;
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->create = [] { return std::unique_ptr<Component>(new T()); };
    info->hooks = detail::HooksOf<T>();
    detail::SetFrameHooks<T>(*info);
    // Operations are optional. A Describe inherited from a base and taking that base's TypeBuilder
    // does not match, so the base's operations are not added through it.
    if constexpr (requires(TypeBuilder<T> & b) { T::Describe(b); }) {
      TypeBuilder<T> builder(*info);
      T::Describe(builder);
    }
    // The record is complete before it is added, since it is handed out as const afterwards.
    return Add(std::type_index(typeid(T)), std::move(info));
  }

  // Finds the exact type only, not a registered base of T; null when T is not registered.
  template <class T>
  const TypeInfo* Of() const {
    auto it = byType_.find(std::type_index(typeid(T)));
    return it == byType_.end() ? nullptr : it->second;
  }
  const TypeInfo* Find(std::string_view name) const;

 private:
  const TypeInfo& Add(std::type_index type, std::unique_ptr<TypeInfo> info);
  // Owns the records. Each has its own allocation, so growth of the vector leaves the bare
  // pointers in the maps below valid.
  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::unordered_map<std::type_index, const TypeInfo*> byType_;
  std::unordered_map<std::string, const TypeInfo*> byName_;
};

}  // namespace ih
