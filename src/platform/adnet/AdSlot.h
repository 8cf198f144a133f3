// One full-screen ad a client loads and shows: empty, loading, or holding an ad (its creative) until it
// is shown. The clients of every network build on it. Its state lives under the client's channel lock;
// load answers and the events of a showing arrive on the callback thread under that lock.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/adnet/AdNetwork.h"
#include "platform/adnet/ClientChannel.h"

namespace ih {

class AdService;
struct AdCreative;

struct SlotEvents {
  std::function<void()> opened;
  std::function<void()> clicked;
  std::function<void()> completed;
  std::function<void(bool completed)> closed;
};

class AdSlot {
 public:
  AdSlot(AdService& service, ClientChannel& channel, ChannelPtr keepAlive, AdNetwork network,
         AdFormat format);

  // Main thread: starts a load unless one is under way or an ad is held (then false); an ad held that now
  // promotes what the player owns is dropped first. The answer comes
  // as `loaded` or `failed(message)`, after the slot's state has changed.
  bool Load(const std::string& unitId, std::function<void()> loaded,
            std::function<void(const std::string&)> failed);
  // An ad is held and could be shown now: no other full-screen ad is up, the player still lacks what it
  // promotes, and for an interstitial the network's frequency cap allows one. Main thread.
  bool Ready() const;
  bool Loading() const;
  // Main thread: shows the held ad, which the slot then no longer holds; false when it is not Ready (a
  // capped interstitial stays held for later).
  bool Show(SlotEvents events);
  // Drops the held ad and forgets a load under way.
  void Clear();

 private:
  bool Capped() const;
  AdService& service_;
  ClientChannel& channel_;
  ChannelPtr keepAlive_;  // deliveries hold the channel, not the client
  AdNetwork network_;
  AdFormat format_;
  std::shared_ptr<const AdCreative> held_;
  uint64_t loadTicket_ = 0;  // answers of forgotten loads are dropped
  bool loading_ = false;
};

}  // namespace ih
