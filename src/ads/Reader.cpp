#include "ads/Reader.h"

#include <pugixml.hpp>
#include <string_view>

#include "ads/AdsConfiguration.h"
#include "ads/AdsSequence.h"
#include "platform/app/App.h"
#include "platform/app/HttpClient.h"
#include "platform/app/Xml.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace game {

using ih::Log;

namespace {

// Split at every comma, blanks and empty items kept: "A,,B" is three items, "" is one.
std::vector<std::string> SplitAtCommas(std::string_view text) {
  std::vector<std::string> items;
  for (;;) {
    const size_t comma = text.find(',');
    items.emplace_back(text.substr(0, comma));
    if (comma == std::string_view::npos) return items;
    text.remove_prefix(comma + 1);
  }
}

// The identifier attributes, in the order of the identifier list (entries 0 to 12).
constexpr const char* kIdentifierAttributes[] = {"AdmobInterstitialAdUnitID",
                                                 "AdmobRewardedVideoAdUnitID",
                                                 "AdmobBannerAdUnitID",
                                                 "AdmobNativeAdUnitID",
                                                 "ApplovinID",
                                                 "UnityadsAppID",
                                                 "StartappApplicationId",
                                                 "FacebookInterstitialUnitId",
                                                 "FacebookRewardedUnitId",
                                                 "FacebookNativeId",
                                                 "FacebookBannerId",
                                                 "ChartboostAppID",
                                                 "ChartboostAppSignature"};

// The interstitial plan attributes and the slot each feeds.
struct PlanAttribute {
  const char* name;
  int slot;
};
constexpr PlanAttribute kInterstitialPlans[] = {
    {"MainMenu", 0}, {"OnSuccess", 1}, {"OnFailure", 2}, {"LoadingScene1", 4}};
constexpr int kRewardedSlot = 3;

}  // namespace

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
    Log("Internet Not Available...");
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
  AdsSequence* ads = Sequencer();
  if (!ads) co_return;
  if (request->Result() != ih::HttpResult::Ok) {
    Log("Error");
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
  if (!ads || !xmlObj) return;
  const pugi::xml_node root = xmlObj->document_element();
  bool any = false;
  for (const pugi::xml_node& ids : root.children("IDs")) {
    any = true;
    if (!ApplyIds(ids, *ads)) break;
  }
  if (!any) Log("Reader: the ad configuration has no \"IDs\" element; nothing is applied");
  ads->LogPlans();
}

bool Reader::ApplyIds(const pugi::xml_node& ids, AdsSequence& ads) {
  auto read = [&](const char* name, std::string& out) {
    const pugi::xml_attribute attribute = ids.attribute(name);
    if (!attribute) {
      Log(std::string("Reader: the ad configuration lacks the attribute \"") + name +
          "\"; the rest of it is not applied");
      return false;
    }
    out = attribute.value();
    return true;
  };
  std::string value;
  for (const PlanAttribute& plan : kInterstitialPlans) {
    if (!read(plan.name, value)) return false;
    ads.InspectorInterstitialAdsInit(SplitAtCommas(value), plan.slot);
  }
  if (!read("onReward", value)) return false;
  ads.InspectorRewardAdsInit(SplitAtCommas(value), kRewardedSlot);
  if (!read("onNative", value)) return false;
  ads.InspectorNativeAdsInit(SplitAtCommas(value), kRewardedSlot);
  Adids.assign(kIdentifiers, "");
  for (size_t i = 0; i < std::size(kIdentifierAttributes); ++i)
    if (!read(kIdentifierAttributes[i], Adids[i])) return false;
  ads.AdsIdsInit(Adids);
  return true;
}

}  // namespace game
