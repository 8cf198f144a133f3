/*
 * Turns a fetched XML document into calls on the ad sequencer. Start resolves the address and,
 * when a network is reachable, launches a routine that polls the HTTP request frame by frame. A
 * good reply is parsed, kept in the shared xmlObj and handed to getIDs, which applies its entries
 * in order until one is incomplete. A failed request takes the sequencer's offline path instead.
 * The sequencer is looked up afresh at each stage, and without one nothing is applied.
 */
#include "ads/Reader.h"

#include <algorithm>
#include <pugixml.hpp>

#include "ads/AdConfigurationXml.h"
#include "ads/AdsConfiguration.h"
#include "ads/AdsSequence.h"
#include "platform/app/App.h"
#include "platform/app/HttpClient.h"
#include "platform/app/Xml.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace game {

using ih::Log;
using ih::LogDebug;

void Reader::Describe(ih::TypeBuilder<Reader>& t) {
  t.Op<&Reader::seturl>("seturl").Op<&Reader::SendRequest>("SendRequest").Op<&Reader::getIDs>("getIDs");
}

void Reader::Fields(ih::FieldVisitor& v) {
  v("url", url);
  v("result", result);
}

AdsSequence* Reader::Sequencer() {
  AdsSequence* ads = AdsSequence::instance.get();
  if (!ads) Log("Reader: there is no ad sequencer; the ad configuration is not applied");
  return ads;
}

void Reader::Start() {
  seturl();
  // Sizing the list after the request has started is fine, because the routine waits at least one
  // frame before it touches Adids.
  Adids.assign(kIdentifiers, "");
}

void Reader::seturl() {
  const AdsConfiguration::Address address = AdsConfiguration::Resolve();
  url = address.url;
  shippedFile_ = address.shippedFile;
  const ih::App* app = ih::RT().Service<ih::App>();
  const ih::Reachability reach = app ? app->InternetReachability() : ih::DetectReachability();
  AdsSequence* ads = Sequencer();
  if (reach != ih::Reachability::NotReachable) {
    SendRequest();
    if (ads) ads->NoInternet = false;
  } else {
    LogDebug("Internet Not Available...");
    if (ads) ads->NoInternet = true;
  }
}

void Reader::SendRequest() {
  ih::HttpClient* http = ih::RT().Service<ih::HttpClient>();
  if (!http) {
    Log("Reader: the program has no HTTP client; the ad configuration is not fetched");
    return;
  }
  ih::HttpOptions options;
  options.allowFile = shippedFile_;  // only the assets' own copy is read from a file
  StartRoutine(WaitForRequest(http->Get(url, options)));
}

ih::Routine Reader::WaitForRequest(std::shared_ptr<ih::HttpRequest> request) {
  // Always a frame later: every component of the scene has started by then.
  do {
    co_await ih::NextFrame();
  } while (!request->Done());
  // Looked up after the wait, since the sequencer may have come or gone while the request was
  // running.
  AdsSequence* ads = Sequencer();
  if (!ads) co_return;
  if (request->Result() != ih::HttpResult::Ok) {
    LogDebug("Error");
    FallBack(*ads, request->Error());
    co_return;
  }
  auto document = std::make_shared<pugi::xml_document>();
  std::string error;
  if (!ih::ParseXml(request->Body(), *document, &error)) {
    Log("Reader: the ad configuration from " + url + " is not well-formed (" + error +
        "); nothing is applied");
    co_return;
  }
  // Replaced only after a successful parse, so a malformed reply leaves the previous document in
  // place for getIDs.
  xmlObj = std::move(document);
  getIDs();
}

void Reader::FallBack(AdsSequence& ads, const std::string& why) {
  Log("Reader: the ad configuration could not be fetched from " + (url.empty() ? "(no address)" : url) +
      ": " + why + "; the default plans and the stored identifiers are used");
  ads.InspectorInterstitialAdsInit_Withoutnet();
  ads.InspectorRewardAdsInit_Withoutnet();
  ads.InspectorNativeAdsInit_Withoutnet();
  ads.AdsIdsInit_withoutNet();
  ads.LogPlans();
}

void Reader::getIDs() {
  AdsSequence* ads = Sequencer();
  // xmlObj is null until a first document has been parsed, and getIDs can also be called by name
  // before that.
  if (!ads || !xmlObj) return;
  const std::vector<AdConfigurationEntry> entries = ReadAdConfiguration(*xmlObj);
  // Plans applied before the break stay applied; nothing is rolled back.
  for (const AdConfigurationEntry& entry : entries)
    if (!ApplyIds(entry, *ads)) break;
  if (entries.empty()) Log("Reader: the ad configuration has no \"IDs\" element; nothing is applied");
  ads->LogPlans();
}

bool Reader::ApplyIds(const AdConfigurationEntry& entry, AdsSequence& ads) {
  using Kind = AdConfigurationEntry::Kind;
  for (const AdConfigurationEntry::Plan& plan : entry.plans) {
    switch (plan.kind) {
      case Kind::Interstitial:
        ads.InspectorInterstitialAdsInit(plan.networks, plan.slot);
        break;
      case Kind::Rewarded:
        ads.InspectorRewardAdsInit(plan.networks, plan.slot);
        break;
      case Kind::Native:
        ads.InspectorNativeAdsInit(plan.networks, plan.slot);
        break;
    }
  }
  // The identifiers are taken afresh once every plan is there, as far as they go.
  if (entry.plans.size() == AdConfigurationEntry::kPlans) {
    // Clearing first keeps identifiers of an earlier element from showing through. With 13
    // identifiers, slots 0 to 12 are filled and 13 and 14 stay empty. The copy has no bounds
    // check, so an entry must not hold more than kIdentifiers.
    Adids.assign(kIdentifiers, "");
    std::copy(entry.identifiers.begin(), entry.identifiers.end(), Adids.begin());
  }
  if (!entry.missing.empty()) {
    Log("Reader: the ad configuration lacks the attribute \"" + entry.missing +
        "\"; the rest of it is not applied");
    return false;
  }
  // Reached only by a complete entry. An incomplete one may already have changed plans and Adids,
  // but the sequencer is not given those identifiers.
  ads.AdsIdsInit(Adids);
  return true;
}

}  // namespace game
