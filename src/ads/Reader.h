// The remote ad configuration reader: when its scene starts it fetches the configuration (one HTTP GET,
// in the background), turns it into the sequencer's plans and network identifiers, stores the
// identifiers and has the sequencer initialise the adapters. A failed fetch falls back to the default
// plans and the identifiers stored by an earlier one; without a network nothing is fetched or set.
//
// The configuration is one XML document: every child "IDs" of the root carries, in attributes, six plans
// ("MainMenu", "OnSuccess", "OnFailure", "LoadingScene1" for interstitials, "onReward", "onNative") as
// comma-separated network names, and thirteen network identifiers. A missing attribute stops the rest.
// ReadAdConfiguration (AdConfigurationXml.h) reads it; this component applies what it read.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeRegistry.h"

namespace pugi {
class xml_document;
}  // namespace pugi

namespace ih {
class HttpRequest;
}

namespace game {

class AdsSequence;
struct AdConfigurationEntry;

class Reader : public ih::Component {
 public:
  static constexpr int kIdentifiers = 15;

  // The root element of the last configuration parsed by any reader.
  static inline std::shared_ptr<pugi::xml_document> xmlObj;

  std::string url;
  std::string result;  // kept for the record's shape; nothing reads it
  std::vector<std::string> Adids;

  static void Describe(ih::TypeBuilder<Reader>& t);
  void Fields(ih::FieldVisitor& v) override;
  void Start() override;

  // Sets the address, checks the network, and either sends the request or marks the sequencer offline.
  void seturl();
  void SendRequest();
  ih::Routine WaitForRequest(std::shared_ptr<ih::HttpRequest> request);
  // Applies every "IDs" element of the last configuration parsed.
  void getIDs();

 private:
  // Applies what one "IDs" element set; false when it lacks an attribute: then nothing after it is applied.
  bool ApplyIds(const AdConfigurationEntry& entry, AdsSequence& ads);
  void FallBack(AdsSequence& ads, const std::string& why);
  static AdsSequence* Sequencer();

  bool shippedFile_ = false;
};

}  // namespace game
