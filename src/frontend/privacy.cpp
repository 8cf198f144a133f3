/*
 * Decides at start, from the stored answer, whether the notice shows, and offers three operations
 * by name. Agree stores the answer and hides the panel; Exit quits without storing.
 */
#include "frontend/privacy.h"

#include "frontend/GameLinks.h"
#include "frontend/StoredSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/MissingRef.h"
#include "platform/core/Runtime.h"

namespace game {

void privacy::Describe(ih::TypeBuilder<privacy>& t) {
  t.Op<&privacy::Agree>("Agree");
  t.Op<&privacy::link>("link");
  t.Op<&privacy::Exit>("Exit");
}

void privacy::Fields(ih::FieldVisitor& v) {
  v("priv_Policy", priv_Policy);
  v("policyLink", policyLink);
}

void privacy::Start() {
  ShowOnlyWithAddress(policyLink, Link::Privacy);
  // Only the default counts as unanswered, so a stored number other than kAgreed hides the notice
  // too.
  ih::SetActive(priv_Policy, StoredInt(keys::Policy, keys::PolicyDefault) == keys::PolicyDefault, *this,
                "priv_Policy");
}

void privacy::Agree() {
  StoreInt(keys::Policy, kAgreed);
  ih::SetActive(priv_Policy, false, *this, "priv_Policy");
}

void privacy::link() {
  OpenLink(Link::Privacy);
}

void privacy::Exit() {
  ih::RT().Quit();
}

}  // namespace game
