// The Audience Network's choices badge on a native ad panel: bound to a loaded ad, its label names the
// advertiser, so the player can tell the panel is an ad and whose. Hidden until bound.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ih {

class Text;

namespace audience {

class NativeAd;

class AdChoices : public Component {
 public:
  Ref<Text> label;  // defaults to the first label on the badge or below it

  void Fields(FieldVisitor& v) override;
  // Main thread.
  void SetAd(const NativeAd& ad);
};

}  // namespace audience
}  // namespace ih
