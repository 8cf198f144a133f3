// The web-link controls of a panel: Rate (the rating page), More (the developer's other games) and Share
// (the game's page put on the clipboard, with the notice "Link copied"). When the panel opens, each
// given control whose address is not set is hidden and the notice is put away.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"

namespace ih {
class Text;
}

namespace game {

class LinkButtons : public ih::Component {
 public:
  static constexpr const char* kCopiedNotice = "Link copied";

  // Optional: the controls to hide without an address, and the label that tells a share worked.
  ih::Ref<ih::GameObject> rateButton;
  ih::Ref<ih::GameObject> moreButton;
  ih::Ref<ih::GameObject> shareButton;
  ih::Ref<ih::Text> shareNotice;

  static void Describe(ih::TypeBuilder<LinkButtons>& t);
  void Fields(ih::FieldVisitor& v) override;
  void OnEnable() override;

  void Rate();
  void More();
  void Share();
};

}  // namespace game
