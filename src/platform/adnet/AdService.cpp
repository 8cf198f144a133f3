/*
 * Answers ad loads in two steps: RequestLoad settles the outcome at once and queues it with a due
 * time, and PollInput later hands the due answers to the callback thread. What the callbacks post
 * back to the main loop, freshly painted textures among it, runs from PollInput before the
 * presenter advances. The unscaled frame clock times both the load latencies and the interstitial
 * cap. A destination an ad asks for either loads its scene or waits in a single held place, whose
 * version number counts the changes.
 */
#include "platform/adnet/AdService.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/persist/SettingsStore.h"
#include "platform/render/RenderSystem.h"

namespace ih {

AdService::AdService(SettingsStore* settings, AdServiceOptions options)
    : options_(options), store_(settings), settings_(settings), random_(options.seed) {
  presenter_.SetDestinationOpener([this](const AdDestination& d) { OpenDestination(d); });
}

AdService::~AdService() = default;

AdService* AdService::Current() {
  return Runtime::Exists() ? RT().Service<AdService>() : nullptr;
}

// The answer is fixed here and only its delivery waits, so settings changed during the latency do
// not alter a load already queued. The checks run in order and stop at the first failure: a load
// refused early takes neither a random draw nor an ad from the inventory.
void AdService::RequestLoad(AdNetwork network, AdFormat format, std::string_view unitId,
                            std::function<void(const AdLoadResult&)> done) {
  const NetworkBehaviour behaviour = settings_.Of(network, format);
  AdLoadResult result;
  const std::string prefix = std::string(NameOf(network)) + " " + std::string(NameOf(format)) + ": ";
  if (unitId.empty()) {
    result.error = prefix + "no ad unit identifier was given";
  } else if (behaviour.fails) {
    // A fill of 1 or more skips the draw, so such loads do not shift the seeded sequence that
    // other loads draw from.
    result.error = prefix + "no fill (this network is set to fail)";
  } else if (behaviour.fill < 1 && !random_.Chance(behaviour.fill)) {
    result.error = prefix + "no fill";
  } else if (!(result.creative =
                   inventory_.Next(format, [this](const AdCreative& c) { return Wanted(c); }))) {
    result.error = prefix + "no fill (the house ad inventory has no such ad for this player)";
  }
  // A creative's pictures are painted once, on the callback thread, before its first answer goes out;
  // the main loop takes them into the textures before anything it is told afterwards. Without GL
  // (headless) nothing would ever show them, so they are not painted at all.
  const RenderSystem* render = Runtime::Exists() ? RT().Service<RenderSystem>() : nullptr;
  const bool paint = result.creative && !painted_.contains(result.creative->id) && render && render->hasGL();
  // Marked at request time rather than after painting, so a second load of the same creative
  // during the latency does not paint it again.
  if (paint) painted_.insert(result.creative->id);
  const double now = Runtime::Exists() ? RT().time().unscaledTime : 0;
  pending_.push_back({now + behaviour.latency, nextOrder_++,
                      [this, paint, done = std::move(done), result = std::move(result)] {
                        if (paint) {
                          // The vector sits behind a shared pointer, so copying the posted call
                          // copies no pixels; AddTextures gets it by move.
                          auto textures =
                              std::make_shared<std::vector<TextureData>>(PaintAll(*result.creative));
                          mainLoop_.Post([textures] { AddTextures(std::move(*textures)); });
                        }
                        done(result);
                      }});
}

// Without a store, or with nothing promoted, every creative is wanted. Otherwise the stored
// integer under the promoted key decides: 0 means still wanted, 1 means no longer.
bool AdService::Wanted(const AdCreative& creative) const {
  return creative.promotes.empty() || !store_ || store_->GetInt(creative.promotes) == 0;
}

bool AdService::InterstitialCapped(AdNetwork network) const {
  if (!lastInterstitial_ || !Runtime::Exists()) return false;
  const float interval = settings_.Of(network, AdFormat::Interstitial).minInterval;
  // With an interval of 30 and the last interstitial at 100, one at 120 is refused (20 < 30) and
  // one at 130 is allowed. An interval of 0 or less turns the cap off.
  return interval > 0 && RT().time().unscaledTime - *lastInterstitial_ < interval;
}

void AdService::NoteInterstitialShown() {
  if (Runtime::Exists()) lastInterstitial_ = RT().time().unscaledTime;
}

void AdService::OpenDestination(const AdDestination& destination) {
  if (destination.scene.empty()) return;
  if (!holdDestinations_) {
    if (Runtime::Exists()) RT().LoadScene(destination.scene);
    return;
  }
  Log("Ads: " + destination.scene + " is kept for after the level, where the ad's " +
      destination.callToAction + " is offered");
  held_ = destination;
  ++heldVersion_;
}

std::optional<AdDestination> AdService::TakeHeldDestination() {
  // Moving from an optional leaves it engaged with a moved-from value, so it must be reset to
  // count as empty.
  std::optional<AdDestination> taken = std::move(held_);
  held_.reset();
  if (taken) ++heldVersion_;
  return taken;
}

void AdService::DropHeldDestination() {
  if (!held_) return;
  held_.reset();
  ++heldVersion_;
}

std::vector<TextureData> AdService::PaintAll(const AdCreative& creative) {
  std::vector<TextureData> textures;
  // Pairs each recipe with its texture name; an empty name means the creative has no such picture.
  // The pointers refer into the creative, which must live until the loop ends.
  const std::pair<const ArtRecipe*, std::string> arts[] = {{&creative.picture, creative.PictureTexture()},
                                                           {&creative.icon, creative.IconTexture()},
                                                           {&creative.hero, creative.HeroTexture()}};
  for (const auto& [recipe, name] : arts)
    if (!name.empty()) textures.push_back(PaintArt(*recipe, name));
  return textures;
}

void AdService::AddTextures(std::vector<TextureData> textures) {
  if (RenderSystem* render = RT().Service<RenderSystem>())
    for (TextureData& texture : textures) render->textures().Add(std::move(texture));
}

void AdService::PollInput() {
  if (!pending_.empty()) {
    const double now = RT().time().unscaledTime;
    // Due loads go out in the order they are due (requests of one moment in request order).
    std::sort(pending_.begin(), pending_.end(), [](const PendingLoad& a, const PendingLoad& b) {
      return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    size_t due = 0;
    while (due < pending_.size() && pending_[due].due <= now + 1e-7) ++due;
    for (size_t i = 0; i < due; ++i) callbacks_.Post(std::move(pending_[i].deliver));
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(due));
  }
  // Waiting between the posting and RunPending lets whatever these callbacks hand to the main loop
  // run in this same frame.
  if (options_.waitForCallbacks) callbacks_.WaitIdle();
  mainLoop_.RunPending();
  presenter_.Update(RT().time().unscaledDeltaTime);
}

}  // namespace ih
