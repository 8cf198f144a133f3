/*
 * Resolves each link to a stored setting or its default and acts only on a usable result.
 * LinkAddress is the single gate: opening, copying and hiding controls all go through it, so they
 * agree on what counts as an address. An empty string stands for "no address" throughout.
 */
#include "frontend/GameLinks.h"

#include "frontend/StoredSettings.h"
#include "platform/app/App.h"
#include "platform/app/Url.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/ui/UISystem.h"

namespace game {
namespace {

struct LinkSetting {
  const char* key;
  const char* defaultAddress;
};

LinkSetting SettingOf(Link link) {
  switch (link) {
    case Link::Rating:
      return {keys::RatingPageUrl, "https://ironhowl.example.org/rate"};
    case Link::Developer:
      return {keys::DeveloperPageUrl, "https://ironhowl.example.org/games"};
    case Link::Privacy:
      return {keys::PrivacyPageUrl, "https://ironhowl.example.org/privacy"};
    case Link::GamePage:
      break;
  }
  // GamePage breaks out to this return, which also gives the function a result for a value outside
  // the enumeration.
  return {keys::GamePageUrl, "https://ironhowl.example.org/"};
}

}  // namespace

bool IsWebAddress(std::string_view url) {
  const std::string scheme = ih::UrlScheme(url);
  return (scheme == "http" || scheme == "https") && url.size() > scheme.size() + 3 &&
         url[scheme.size() + 3] != '/' && !ih::HasControlCharacters(url);
}

std::string LinkAddress(Link link) {
  const LinkSetting setting = SettingOf(link);
  std::string address = StoredText(setting.key, setting.defaultAddress);
  // An address stored empty is returned without a log entry, as a deliberate way to switch the
  // link off.
  if (address.empty() || IsWebAddress(address)) return address;
  ih::RT().LogOnce(
      std::string("bad link ") + setting.key,
      std::string("The setting ") + setting.key + " is not an http or https address; its control is hidden");
  return {};
}

bool HasLinkAddress(Link link) {
  return !LinkAddress(link).empty();
}

bool OpenLink(Link link) {
  const std::string address = LinkAddress(link);
  if (address.empty()) {
    ih::Log(std::string("No address is set for ") + SettingOf(link).key + "; nothing is opened");
    return false;
  }
  ih::App* app = ih::RT().Service<ih::App>();
  if (!app) {
    ih::Log("Cannot open '" + address + "': there is no application service");
    return false;
  }
  return app->OpenAddress(address);
}

bool CopyLink(Link link) {
  const std::string address = LinkAddress(link);
  ih::UISystem* ui = ih::RT().Service<ih::UISystem>();
  if (address.empty() || !ui) {
    ih::Log(std::string("Cannot copy the link of ") + SettingOf(link).key +
            (ui ? ": no address is set" : ": there is no interface"));
    return false;
  }
  ui->SetClipboardText(address);
  return true;
}

void ShowOnlyWithAddress(ih::GameObject* control, Link link) {
  // Only ever deactivates: a control hidden here is not shown again by this function when an
  // address is stored later.
  if (control && !HasLinkAddress(link)) control->SetActive(false);
}

}  // namespace game
