/*
 * Fills in an ad badge with its advertiser's name and shows it.
 */
#include "platform/adnet/AdChoices.h"

#include "platform/adnet/AudienceNetworkClient.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace ih::audience {

void AdChoices::Fields(FieldVisitor& v) {
  v("label", label);
}

void AdChoices::SetAd(const NativeAd& ad) {
  Text* text = label ? label.get() : gameObject().GetComponentInChildren<Text>(true);
  const std::string advertiser = ad.advertiserName();
  if (text) text->text = advertiser.empty() ? "AdChoices" : "AdChoices \u00b7 " + advertiser;
  // Shown last, once the text is set; without a label the badge still appears.
  gameObject().SetActive(true);
}

}  // namespace ih::audience
