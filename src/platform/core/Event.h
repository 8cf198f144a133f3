// Events with listeners: bindings written in a scene file (object + operation + optional argument) and
// listeners added at run time. Removing all run-time listeners keeps the scene's bindings.
#pragma once

#include <cstdint>
#include <functional>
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
    listeners_.push_back({++lastId_, std::move(listener)});
    return lastId_;
  }
  void RemoveListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t ListenerCount() const { return listeners_.size(); }

  void Invoke(A... args) {
    if (!bindings.empty()) {
      const auto bound = bindings;  // a handler may change the list while it runs
      for (const Binding& b : bound) InvokeBinding(b, ValueArg(args...));
    }
    if (!listeners_.empty()) {
      const auto current = listeners_;
      for (const Entry& e : current) e.listener(args...);
    }
  }

 private:
  struct Entry {
    ListenerId id;
    Listener listener;
  };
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
  std::vector<Entry> listeners_;
  ListenerId lastId_ = 0;
};

}  // namespace ih
