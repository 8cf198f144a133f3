/*
 * Carries changes of an object's state to the runtime and calls into its components. SetActive
 * works out the effective state from the parent, and UpdateActiveInHierarchy takes it down the
 * tree, calling Activate or Deactivate where it flips. AddComponent merges the type's hooks into
 * hooks_, which SendContact and SendTriggerEnter test first to skip objects without a handler.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace ih {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
  // Components go while the parent and child links still stand, so their destructors can still
  // walk the hierarchy.
  components_.clear();
  if (Transform* parent = transform_.parent_) {
    std::erase(parent->children_, &transform_);
    parent->ReindexChildren();
  }
  for (Transform* child : transform_.children_) child->parent_ = nullptr;
}

void GameObject::SetTag(std::string tag) {
  if (tag == tag_) return;
  tag_ = std::move(tag);
  // UINT32_MAX means the object is not in the world, so the runtime has no tag list to correct.
  if (tagId_ != UINT32_MAX) Runtime::Get().Retag(*this);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  const Transform* parent = transform_.parent();
  UpdateActiveInHierarchy(parent ? parent->gameObject().activeInHierarchy() : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  const bool now = alive_ && !destroyed_ && activeSelf_ && parentActive;
  // Stopping here prunes the whole subtree: children depend on this object only through
  // activeInHierarchy_, which has not changed.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (now)
    Runtime::Get().Activate(*this);
  else
    Runtime::Get().Deactivate(*this);
  // A hook above may have changed this object's state again; children follow what holds now.
  for (size_t i = 0; i < transform_.children().size(); ++i)
    transform_.children()[i]->gameObject().UpdateActiveInHierarchy(activeInHierarchy_);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
  std::unique_ptr<Component> c = type.create();
  c->owner_ = this;
  c->type_ = &type;
  c->started_ = !type.Has(kHookStart);  // a type without a first-frame hook is ready at once
  Component* raw = c.get();
  components_.push_back(std::move(c));
  hooks_ |= type.hooks;
  if (activeInHierarchy_) Runtime::Get().Activate(*this);
  return raw;
}

Component* GameObject::GetComponent(std::string_view typeName) const {
  for (const auto& c : components_)
    if (c->type().name == typeName) return c.get();
  return nullptr;
}

bool GameObject::SendMessage(std::string_view op, const Arg& arg) {
  bool any = false;
  // Walked by index because an operation may add a component and so reallocate the vector; one
  // added meanwhile is called too.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (const Operation* o = c->type().FindOp(op)) {
      o->call(*c, arg);
      any = true;
    }
  }
  return any;
}

void GameObject::SendContact(const Contact& contact) {
  if (!(hooks_ & kHookContact) || !activeInHierarchy_) return;
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    // live_ is read just before each call, as an earlier handler may have disabled this component.
    if (c->live_ && c->type().Has(kHookContact)) c->OnContactBegin(contact);
  }
}

void GameObject::SendTriggerEnter(GameObject& other) {
  if (!(hooks_ & kHookTrigger) || !activeInHierarchy_) return;
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->live_ && c->type().Has(kHookTrigger)) c->OnTriggerEnter(other);
  }
}

}  // namespace ih
