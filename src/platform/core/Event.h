// Events with listeners: bindings written in a scene file (object + operation + optional argument) and
// listeners added at run time. Removing all run-time listeners keeps the scene's bindings.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Arg.h"
#include "platform/core/Ref.h"

namespace ih {

class GameObject;

struct Binding {
  Ref<GameObject> target;
  std::string component;  // optional: only components of this type receive the call
  std::string op;
  std::optional<Arg> arg;  // fixed argument; without it the event's own value (if any) is passed
};

// Calls the binding's operation on its target; logs and ignores a target that is gone.
void InvokeBinding(const Binding& binding, const Arg* eventValue);

template <class... A>
class Event {
 public:
  using Listener = std::function<void(A...)>;
  using ListenerId = uint32_t;

  std::vector<Binding> bindings;

  ListenerId AddListener(Listener listener) {
    listeners_.push_back(std::make_shared<Entry>(++lastId_, std::move(listener)));
    return lastId_;
  }
  void RemoveListener(ListenerId id) {
    for (const auto& e : listeners_)
      if (e->id == id) e->removed = true;
    Compact();
  }
  void RemoveAllListeners() {
    for (const auto& e : listeners_) e->removed = true;
    Compact();
  }
  size_t ListenerCount() const {
    size_t live = 0;
    for (const auto& e : listeners_) live += !e->removed;
    return live;
  }

  // Calls the bindings, then the listeners, without copying either list: a handler may add or remove
  // listeners while it runs (those added are called from the next invocation on, those removed no more).
  void Invoke(A... args) {
    for (size_t i = 0; i < bindings.size(); ++i) InvokeBinding(bindings[i], ValueArg(args...));
    ++invoking_;
    const size_t count = listeners_.size();
    for (size_t i = 0; i < count && i < listeners_.size(); ++i) {
      const std::shared_ptr<Entry> entry = listeners_[i];  // stays alive while it runs
      if (!entry->removed) entry->listener(args...);
    }
    --invoking_;
    Compact();
  }

 private:
  struct Entry {
    Entry(ListenerId entryId, Listener call) : id(entryId), listener(std::move(call)) {}
    ListenerId id;
    Listener listener;
    bool removed = false;
  };
  // Drops removed listeners, except while an invocation walks the list.
  void Compact() {
    if (invoking_ == 0) std::erase_if(listeners_, [](const auto& e) { return e->removed; });
  }
  static const Arg* ValueArg() { return nullptr; }
  static const Arg* ValueArg(float v) {
    static thread_local Arg a;
    a = Arg::Float(v);
    return &a;
  }
  static const Arg* ValueArg(bool v) {
    static thread_local Arg a;
    a = Arg::Bool(v);
    return &a;
  }
  static const Arg* ValueArg(int v) {
    static thread_local Arg a;
    a = Arg::Int(v);
    return &a;
  }
  std::vector<std::shared_ptr<Entry>> listeners_;
  ListenerId lastId_ = 0;
  int invoking_ = 0;
};

}  // namespace ih
