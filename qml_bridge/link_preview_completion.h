// Completes the link previews of a message row with what this client knows locally: a
// contact preview with the contact's current name, bio, picture and emoji hash, a
// community or channel preview with the community's current data. With `request`, the
// contacts and communities of the previews are also asked for from the network (their
// rows show that data is loading); the previews are completed again when it arrives.
// The communities service asks for one community at most once in ten minutes itself.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "qml_bridge/link_preview_model.h"
#include "records/contacts/contact_details.h"

namespace bridge {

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

  explicit LinkPreviewCompletion(Sources sources);

  void updateLinkPreviewsContacts(LinkPreviewModel& previews, bool request);
  void updateLinkPreviewsCommunites(LinkPreviewModel& previews, bool request);
  // The messages module's forceLinkPreviewsLocalData: `previews` are those of the row of
  // the message, none when the list does not hold it.
  void forceLinkPreviewsLocalData(const std::string& messageId, LinkPreviewModel* previews);
  // The contact's previews among `previews` take its details. A contact without a display
  // name of its own is not known here: its previews keep what the link carried, rather
  // than a name made up from its key.
  void setContactInfo(LinkPreviewModel& previews, const records::contacts::ContactDetails& details);

 private:
  Sources m_sources;
};

}  // namespace bridge
