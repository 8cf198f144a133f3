#include "platform/core/Ref.h"

namespace ih {

SlotTable& SlotTable::Instance() {
  static SlotTable table;
  return table;
}

SlotTable::SlotTable() {
  slots_.emplace_back();
}  // slot 0 stands for "none"

uint32_t SlotTable::Acquire(Object* obj) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  slots_[index].ptr = obj;
  return index;
}

void SlotTable::Release(uint32_t index) {
  Slot& s = slots_[index];
  s.ptr = nullptr;
  ++s.generation;  // every handle to the old occupant now reads as none
  free_.push_back(index);
}

Object::Object() {
  SlotTable& table = SlotTable::Instance();
  slot_ = table.Acquire(this);
  generation_ = table.Generation(slot_);
}

Object::~Object() {
  SlotTable::Instance().Release(slot_);
}

}  // namespace ih
