// Completes the link previews of a message row with what this client knows locally: a
// contact preview with the contact's current name, bio, picture and emoji hash, a
// community or channel preview with the community's current data. With `request`, the
// contacts and communities of the previews are also asked for from the network (their
// rows show that data is loading); the previews are completed again when it arrives.
//
// A contact is asked for at most once per key in ten minutes, however many rows carry
// its link: every message list built from history would otherwise ask the network for
// the same contact once per row. The communities service keeps the same interval for
// communities itself.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "qml_bridge/link_preview_model.h"
#include "records/contacts/contact_details.h"

namespace bridge {

// When each key was last asked for; a key asked for within the interval is not asked
// for again. Main thread only.
class RequestThrottle {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::minutes kInterval{10};

  // Whether the key may be asked for at `now`; when it may, `now` is noted for it.
  bool allow(const std::string& key, Clock::time_point now);

 private:
  std::unordered_map<std::string, Clock::time_point> m_askedAt;
};

// The one throttle of contact requests for every message list of the process.
std::shared_ptr<RequestThrottle> contactRequestThrottle();

class LinkPreviewCompletion {
 public:
  struct Sources {
    std::function<records::contacts::ContactDetails(const std::string& publicKey)> contactDetails;
    // The community as the previews show it; none (or an empty id) when it is not known.
    std::function<std::optional<CommunityPreviewInfo>(const std::string& communityId)> community;
    std::function<void(const std::string& publicKey)> requestContactInfo;
    std::function<void(const std::string& communityId)> requestCommunityInfo;
    // The emoji hash of a chat key as a JSON array text; empty for any other text.
    std::function<std::string(const std::string& publicKey)> emojiHashOf;
  };
  using Now = std::function<RequestThrottle::Clock::time_point()>;

  explicit LinkPreviewCompletion(Sources sources,
                                 std::shared_ptr<RequestThrottle> contactThrottle = contactRequestThrottle(),
                                 Now now = &RequestThrottle::Clock::now);

  void updateLinkPreviewsContacts(LinkPreviewModel& previews, bool request);
  void updateLinkPreviewsCommunites(LinkPreviewModel& previews, bool request);
  // The messages module's forceLinkPreviewsLocalData: `previews` are those of the row of
  // the message, none when the list does not hold it.
  void forceLinkPreviewsLocalData(const std::string& messageId, LinkPreviewModel* previews);

 private:
  Sources m_sources;
  std::shared_ptr<RequestThrottle> m_contactThrottle;
  Now m_now;
};

}  // namespace bridge
