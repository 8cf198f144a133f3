// A label that names the bound keys: the Text on the same object shows `format` with each {Action} (and
// {Action*}, {Action!}) replaced by the keys bound to it (KeyHelp.h), e.g. "{CallAlly} calls an ally"
// reads "G calls an ally". It is filled when it is shown and again whenever the bindings change.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace ih {

class BoundKeyText final : public Component {
 public:
  std::string format;

  void Fields(FieldVisitor& v) override { v("format", format); }
  void OnEnable() override;
  void OnDisable() override;

  // Sets the text from the bindings of now.
  void Refresh();

 private:
  Event<>::ListenerId listener_ = 0;
};

}  // namespace ih
