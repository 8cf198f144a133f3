// The StartApp full-screen interstitial adapter. StartApp loads an ad per show request and shows it as
// soon as it has loaded, so a request counts as shown once an interstitial object exists; a load that
// fails later is only logged.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/AdAdapter.h"
#include "ads/NetworkLink.h"
#include "platform/adnet/StartAppClient.h"

namespace game {

class StartAppint : public AdAdapter, NetworkLink {
 public:
  // Sets the client's application identifier and prepares an interstitial object (nothing loads yet).
  void Initialize(const std::string& id) override;
  bool Show() override { return AddShowFullscreenButton(); }

  // A new interstitial object with its handlers, kept until its ad has closed or failed; null when the
  // client has no application identifier.
  ih::startapp::InterstitialAd* LoadInterstitial();
  bool AddShowFullscreenButton();

 private:
  void Drop(const ih::startapp::InterstitialAd* ad);

  ih::startapp::StartApp* client_ = nullptr;
  std::vector<std::unique_ptr<ih::startapp::InterstitialAd>> ads_;
};

}  // namespace game
