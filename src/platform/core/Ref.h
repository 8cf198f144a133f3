// Non-owning handles to runtime objects. A handle to an object that has been removed reads as none,
// so game code can test it ("if (target)") and never touches freed memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ih {

class Object;

// Generation-checked slot table shared by all objects and components. Main thread only.
class SlotTable {
 public:
  struct Slot {
    Object* ptr = nullptr;
    uint32_t generation = 1;
  };
  static SlotTable& Instance();
  uint32_t Acquire(Object* obj);
  void Release(uint32_t index);
  Object* Resolve(uint32_t index, uint32_t generation) const {
    const Slot& s = slots_[index];
    return s.generation == generation ? s.ptr : nullptr;
  }
  uint32_t Generation(uint32_t index) const { return slots_[index].generation; }

 private:
  SlotTable();
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
};

// Base of everything a handle can point at: game objects and components.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  uint32_t slot() const { return slot_; }
  uint32_t generation() const { return generation_; }

 private:
  uint32_t slot_;
  uint32_t generation_;
};

class RefBase {
 public:
  RefBase() = default;
  explicit RefBase(const Object* obj) {
    if (obj) {
      slot_ = obj->slot();
      generation_ = obj->generation();
    }
  }
  Object* GetObject() const { return slot_ ? SlotTable::Instance().Resolve(slot_, generation_) : nullptr; }
  void Reset() { slot_ = generation_ = 0; }
  bool operator==(const RefBase& o) const { return GetObject() == o.GetObject(); }
  // Both handles were made from the same object, whether or not it still exists (two handles to removed
  // objects compare equal with ==, as both read as none).
  bool SameTarget(const RefBase& o) const { return slot_ == o.slot_ && generation_ == o.generation_; }

 protected:
  uint32_t slot_ = 0;  // slot 0 is never used: a default handle is none
  uint32_t generation_ = 0;
};

template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* obj) : RefBase(obj) {}
  T* get() const { return static_cast<T*>(GetObject()); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }
  Ref& operator=(T* obj) {
    *this = Ref(obj);
    return *this;
  }
  // Hidden friends, so that a handle compares with a raw pointer without the conversions to T* and to Ref
  // competing (C++20 also tries every comparison with its operands reversed).
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  template <class U>
  requires std::is_convertible_v<U*, const T*>
  friend bool operator==(const Ref& a, U* obj) { return a.get() == obj; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
};

}  // namespace ih
