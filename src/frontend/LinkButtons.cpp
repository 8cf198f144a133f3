/*
 * Connects a panel's link controls to the game's web addresses. OnEnable sets what is visible each
 * time the panel is enabled, and the button methods then open or copy the matching address.
 */
#include "frontend/LinkButtons.h"

#include "frontend/GameLinks.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace game {

void LinkButtons::Describe(ih::TypeBuilder<LinkButtons>& t) {
  t.Op<&LinkButtons::Rate>("Rate");
  t.Op<&LinkButtons::More>("More");
  t.Op<&LinkButtons::Share>("Share");
}

void LinkButtons::Fields(ih::FieldVisitor& v) {
  v("rateButton", rateButton);
  v("moreButton", moreButton);
  v("shareButton", shareButton);
  v("shareNotice", shareNotice);
}

void LinkButtons::OnEnable() {
  ShowOnlyWithAddress(rateButton, Link::Rating);
  ShowOnlyWithAddress(moreButton, Link::Developer);
  ShowOnlyWithAddress(shareButton, Link::GamePage);
  // Puts away a notice left from an earlier share.
  if (shareNotice) shareNotice->gameObject().SetActive(false);
}

void LinkButtons::Rate() {
  OpenLink(Link::Rating);
}

void LinkButtons::More() {
  OpenLink(Link::Developer);
}

void LinkButtons::Share() {
  // The notice appears only after a successful copy; without a label the link is still copied.
  if (!CopyLink(Link::GamePage) || !shareNotice) return;
  shareNotice->text = kCopiedNotice;
  shareNotice->gameObject().SetActive(true);
}

}  // namespace game
