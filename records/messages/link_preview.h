// Link previews of an outgoing message, as far as sending needs them, and their
// JSON values in the send-message and send-images task arguments.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace records::messages {

struct LinkPreviewThumbnail {
  std::int64_t width = 0;
  std::int64_t height = 0;
  std::string url;
  std::string dataUri;
};

// A web page's preview.
struct StandardLinkPreview {
  std::string url;
  std::string hostname;
  std::string title;
  std::string description;
  std::uint8_t linkType = 0;  // as the backend gave it
  LinkPreviewThumbnail thumbnail;
};

struct VeltrixContactLinkPreview {
  std::string publicKey;
  std::string displayName;
  std::string description;
  LinkPreviewThumbnail icon;
  std::string emojiHash;
};

struct VeltrixCommunityLinkPreview {
  std::string communityId;
  std::string displayName;
  std::string description;
  std::int64_t membersCount = 0;
  std::int64_t activeMembersCount = 0;
  std::string color;
  LinkPreviewThumbnail icon;
  LinkPreviewThumbnail banner;
  bool encrypted = false;
  bool joined = false;
};

struct VeltrixCommunityChannelLinkPreview {
  std::string channelUuid;
  std::string emoji;
  std::string displayName;
  std::string description;
  std::string color;
  VeltrixCommunityLinkPreview community;
};

// A preview of one of the program's own links: exactly one of the three parts is
// set, by the link's kind.
struct VeltrixLinkPreview {
  std::string url;
  std::shared_ptr<VeltrixContactLinkPreview> contact;
  std::shared_ptr<VeltrixCommunityLinkPreview> community;
  std::shared_ptr<VeltrixCommunityChannelLinkPreview> channel;
};

// {"width", "height", "url", "dataUri"}.
nlohmann::ordered_json linkPreviewThumbnailToJson(const LinkPreviewThumbnail& thumbnail);
// {"communityId", "displayName", "description", "membersCount", "activeMembersCount",
//  "color", "icon", "banner", "encrypted", "joined"}.
nlohmann::ordered_json communityLinkPreviewToJson(const VeltrixCommunityLinkPreview& preview);

// One object per preview, in list order: {"url", "type", "hostname", "title",
// "description", "thumbnail"}. An empty slot of the list is passed over.
nlohmann::ordered_json linkPreviewToJson(const std::vector<std::shared_ptr<StandardLinkPreview>>& previews);
// One object per preview: "url", then only the parts present, "contact",
// "community", "channel".
nlohmann::ordered_json veltrixLinkPreviewToJson(const std::vector<VeltrixLinkPreview>& previews);

}  // namespace records::messages
