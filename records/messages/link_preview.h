// One unfurled link of a message and what the sending side makes of a message's
// previews: the two lists a sent message carries and their JSON form. The data
// themselves are the QObjects of link_preview_objects.h; a LinkPreview refers to
// the one its type names.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "records/messages/link_preview_objects.h"

namespace records::messages {

enum class PreviewType : std::uint8_t {
  NoPreview = 0,
  StandardPreview = 1,
  VeltrixContactPreview = 2,
  VeltrixCommunityPreview = 3,
  VeltrixCommunityChannelPreview = 4,
};

struct LinkPreview {
  std::string url;
  PreviewType previewType = PreviewType::NoPreview;
  std::shared_ptr<StandardLinkPreview> standardPreview;
  std::shared_ptr<VeltrixContactLinkPreview> contactPreview;
  std::shared_ptr<VeltrixCommunityLinkPreview> communityPreview;
  std::shared_ptr<VeltrixCommunityChannelLinkPreview> channelPreview;
};

// The outgoing form of a preview of the program's own objects: one of the three set.
struct VeltrixLinkPreview {
  std::string url;
  std::shared_ptr<VeltrixContactLinkPreview> contact;
  std::shared_ptr<VeltrixCommunityLinkPreview> community;
  std::shared_ptr<VeltrixCommunityChannelLinkPreview> channel;
};

struct SplitLinkPreviews {
  std::vector<std::shared_ptr<StandardLinkPreview>> standardLinkPreviews;
  std::vector<VeltrixLinkPreview> veltrixLinkPreviews;
};

// One element of a message's "linkPreviews" (standard) or "veltrixLinkPreviews"
// list. A standard element without "type", or one that is not an object, reads
// with link kind 0: one odd preview never costs the whole message.
std::shared_ptr<LinkPreview> toLinkPreview(const nlohmann::ordered_json& node, bool standard);
std::shared_ptr<LinkPreview> newLinkPreview(const std::string& url);

bool isEmpty(const LinkPreview& preview);
std::shared_ptr<VeltrixCommunityLinkPreview> channelCommunityPreview(const LinkPreview& preview);
std::string linkPreviewCommunityId(const LinkPreview& preview);

// In list order; a standard preview's object takes the preview's url (shared, so
// the source sees it too); previews without an object are passed over.
SplitLinkPreviews splitLinkPreviews(const std::vector<std::shared_ptr<LinkPreview>>& previews);

// Moves a URL of the backend's local media server (http or https on localhost,
// 127.0.0.1 or 0.0.0.0 with an explicit port) to `port`; any other URL, or a port
// that is not positive, comes back unchanged. Only the first host:port changes.
std::string replaceMediaServerPort(const std::string& url, std::int64_t port);
void updateMediaServerPort(LinkPreviewThumbnail& thumbnail, std::int64_t port);

// One object per preview, in list order: {"url", "type", "hostname", "title",
// "description", "thumbnail"}. An empty slot of the list is passed over.
nlohmann::ordered_json linkPreviewToJson(const std::vector<std::shared_ptr<StandardLinkPreview>>& previews);
// One object per preview: "url", then only the parts present, "contact",
// "community", "channel" (whose "community" is written only when it has one).
nlohmann::ordered_json veltrixLinkPreviewToJson(const std::vector<VeltrixLinkPreview>& previews);

}  // namespace records::messages
