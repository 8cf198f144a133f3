// The house ads the desktop ad service serves: our own promotions of the game's mechs, levels and
// features, read from a JSON file (assets/ads/inventory.json). Each creative has its texts, the scene its
// call to action opens, and pictures painted from recipes (AdArt). Loads are served from each format's
// creatives in turn, so consecutive ads differ.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/adnet/AdArt.h"
#include "platform/adnet/AdNetwork.h"

namespace ih {

struct AdCreative {
  std::string id;
  AdFormat format = AdFormat::Interstitial;
  std::string headline;
  std::string body;
  std::string advertiser;
  std::string socialContext;  // native: a line such as "4 mechs to unlock"
  std::string callToAction;
  std::string sponsored = "Sponsored";
  std::string scene;  // opened by the call to action; empty: the call to action only closes the ad
  // A stored setting that is not 0 once the player has what the ad promotes (a mech's ownership key):
  // such an ad is not served to them. Empty: the ad promotes nothing one can own.
  std::string promotes;
  float closeLock = 3;                // interstitial: seconds before the close control works
  float duration = 8;                 // rewarded: length of the video in seconds
  std::vector<std::string> captions;  // rewarded: lines the video steps through
  ArtRecipe picture;
  ArtRecipe icon;
  ArtRecipe hero;  // rewarded: the figure that moves over the picture
  Color accent{0.96f, 0.65f, 0.14f, 1};

  // Texture names of the painted pictures ("" when the creative has none of that kind).
  std::string PictureTexture() const { return picture.empty() ? "" : "ad." + id + ".picture"; }
  std::string IconTexture() const { return icon.empty() ? "" : "ad." + id + ".icon"; }
  std::string HeroTexture() const { return hero.empty() ? "" : "ad." + id + ".hero"; }
};

class AdInventory {
 public:
  // False with `error` naming the file and what is wrong; the inventory then keeps what it had.
  bool Load(const std::filesystem::path& file, std::string& error);
  bool Parse(std::string_view json, std::string& error);
  void Add(AdCreative creative);

  // The next creative of that format that `wanted` accepts (any, without it), in turn; null when there is
  // none. A loaded ad keeps its creative even when the inventory is replaced meanwhile.
  std::shared_ptr<const AdCreative> Next(AdFormat format,
                                         const std::function<bool(const AdCreative&)>& wanted = {});
  size_t Count(AdFormat format) const { return byFormat_[static_cast<size_t>(format)].size(); }

 private:
  using List = std::vector<std::shared_ptr<const AdCreative>>;
  std::array<List, static_cast<size_t>(AdFormat::Count)> byFormat_;
  std::array<size_t, static_cast<size_t>(AdFormat::Count)> turn_{};
};

}  // namespace ih
