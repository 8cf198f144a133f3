/*
 * Keeps one full-screen ad through loading, holding and showing. Load asks the service for a
 * creative, the answer fills the slot on the callback thread, and Show moves the creative out to
 * the presenter. The channel's mutex guards the held ad, the loading flag and the ticket, while
 * calls that start a load or a showing are made after it is released. Presenter events travel back
 * through the service to the callback thread and run under the channel.
 */
#include "platform/adnet/AdSlot.h"

#include <mutex>

#include "platform/adnet/AdInventory.h"
#include "platform/adnet/AdService.h"

namespace ih {

AdSlot::AdSlot(AdService& service, ClientChannel& channel, ChannelPtr keepAlive, AdNetwork network,
               AdFormat format)
    : service_(service),
      channel_(channel),
      keepAlive_(std::move(keepAlive)),
      network_(network),
      format_(format) {}

bool AdSlot::Load(const std::string& unitId, std::function<void()> loaded,
                  std::function<void(const std::string&)> failed) {
  uint64_t ticket = 0;
  {
    std::lock_guard lock(channel_.mutex());
    // An ad held since before the player bought what it promotes makes way for another.
    if (held_ && !service_.Wanted(*held_)) held_ = nullptr;
    if (loading_ || held_) return false;
    loading_ = true;
    // The ticket ties an answer to its load: if this load gets 1 and Clear raises the count to 2,
    // the late answer finds 1 != 2 and changes nothing.
    ticket = ++loadTicket_;
  }
  service_.RequestLoad(network_, format_, unitId,
                       [this, channel = keepAlive_, ticket, loaded = std::move(loaded),
                        failed = std::move(failed)](const AdLoadResult& result) {
                         channel->Run([&] {
                           if (ticket != loadTicket_) return;
                           loading_ = false;
                           // A failed load brings a null creative, which leaves the slot empty and
                           // open to another Load.
                           held_ = result.creative;
                           if (held_)
                             loaded();
                           else
                             failed(result.error);
                         });
                       });
  return true;
}

// Takes no lock, as Ready and Show call it while holding the channel's mutex.
bool AdSlot::Capped() const {
  return format_ == AdFormat::Interstitial && service_.InterstitialCapped(network_);
}

bool AdSlot::Ready() const {
  std::lock_guard lock(channel_.mutex());
  return held_ && service_.Wanted(*held_) && !service_.presenter().busy() && !Capped();
}

bool AdSlot::Loading() const {
  std::lock_guard lock(channel_.mutex());
  return loading_;
}

void AdSlot::Clear() {
  std::lock_guard lock(channel_.mutex());
  held_ = nullptr;
  loading_ = false;
  ++loadTicket_;
}

bool AdSlot::Show(SlotEvents events) {
  std::shared_ptr<const AdCreative> creative;
  {
    std::lock_guard lock(channel_.mutex());
    // The same conditions as Ready, tested again under the lock that also covers taking the ad, so
    // the slot cannot change in between.
    if (!held_ || !service_.Wanted(*held_) || service_.presenter().busy() || Capped()) return false;
    creative = std::move(held_);
    held_ = nullptr;
  }
  // The presenter reports on the main loop; the client's listeners hear of it on the callback thread.
  // The ad may outlive its client object on screen, so these hold the channel, never the slot.
  auto later = [service = &service_, channel = keepAlive_](std::function<void()> call) {
    service->Deliver([channel, call = std::move(call)] { channel->Run(call); });
  };
  auto relay = [later](std::function<void()> handler) -> std::function<void()> {
    // An unset handler stays an empty function, so the presenter gets no event to relay and
    // nothing is posted for it.
    if (!handler) return {};
    return [later, handler] { later(handler); };
  };
  PresentationEvents presentation;
  presentation.opened = relay(events.opened);
  presentation.clicked = relay(events.clicked);
  presentation.completed = relay(events.completed);
  if (events.closed)
    presentation.closed = [later, closed = events.closed](bool completed) {
      later([closed, completed] { closed(completed); });
    };
  const bool shown = service_.presenter().Show(std::move(creative), std::move(presentation));
  // The noted time is shared by the whole service, so an interstitial of one network also counts
  // against the caps of the others.
  if (shown && format_ == AdFormat::Interstitial) service_.NoteInterstitialShown();
  return shown;
}

}  // namespace ih
