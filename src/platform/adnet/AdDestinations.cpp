/*
 * Holds back the scene an ad promotes during a level, then offers it on a button afterwards. The
 * hold switches AdService's holding on and off as it is enabled and disabled; the offer switches
 * it off, polls the kept destination every frame, and on a click takes it and loads its scene. The
 * service is looked up afresh on each call, and without one the button is hidden.
 */
#include "platform/adnet/AdDestinations.h"

#include "platform/adnet/AdService.h"
#include "platform/core/Runtime.h"

namespace ih {

void AdDestinationHold::OnEnable() {
  if (AdService* service = AdService::Current()) service->SetHoldDestinations(true);
}

void AdDestinationHold::OnDisable() {
  AdService* service = AdService::Current();
  if (!service) return;
  service->SetHoldDestinations(false);
  if (!keepForNextScene) service->DropHeldDestination();
}

void AdDestinationOffer::Describe(TypeBuilder<AdDestinationOffer>& t) {
  t.Op<&AdDestinationOffer::Open>("Open");
}

void AdDestinationOffer::OnEnable() {
  // Where the offer shows, the level is over: from now on a call to action goes where it leads at once.
  if (AdService* service = AdService::Current()) service->SetHoldDestinations(false);
  // Differs from the 0 that Show uses without a service, so the button is set even then.
  shownVersion_ = ~uint64_t{0};
  Show();
}

void AdDestinationOffer::Update() {
  Show();
}

void AdDestinationOffer::Show() {
  const AdService* service = AdService::Current();
  const uint64_t version = service ? service->heldDestinationVersion() : 0;
  // Polled every frame, so the button and caption are touched only when the version has changed.
  if (version == shownVersion_) return;
  shownVersion_ = version;
  const std::optional<AdDestination>* held = service ? &service->heldDestination() : nullptr;
  const bool offered = held && held->has_value();
  if (Button* b = button.get()) b->gameObject().SetActive(offered);
  if (offered && caption) caption->text = kPrefix + (*held)->callToAction;
}

void AdDestinationOffer::Open() {
  AdService* service = AdService::Current();
  if (!service) return;
  if (std::optional<AdDestination> destination = service->TakeHeldDestination())
    RT().LoadScene(destination->scene);
}

}  // namespace ih
