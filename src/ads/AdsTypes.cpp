/*
 * Ties eight component classes to text names in the global type registry. Each name repeats its
 * class name letter for letter, but as a separate string, so renaming a class does not rename its
 * entry.
 */
#include "ads/AdsTypes.h"

#include "ads/Ad.h"
#include "ads/AdOnStart.h"
#include "ads/AdmobNativeAd.h"
#include "ads/AdsSequence.h"
#include "ads/FbNativeAd.h"
#include "ads/LoadRewarded.h"
#include "ads/Reader.h"
#include "ads/Rewarded_ad.h"

namespace game {

void RegisterAdsTypes() {
  ih::TypeRegistry& registry = ih::TypeRegistry::Global();
  registry.Register<AdsSequence>("AdsSequence");
  registry.Register<Reader>("Reader");
  registry.Register<Ad>("Ad");
  registry.Register<Rewarded_ad>("Rewarded_ad");
  registry.Register<LoadRewarded>("LoadRewarded");
  registry.Register<AdOnStart>("AdOnStart");
  registry.Register<AdmobNativeAd>("AdmobNativeAd");
  registry.Register<FbNativeAd>("FbNativeAd");
}

}  // namespace game
