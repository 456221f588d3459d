#include "records/messages/link_preview.h"

#include <nlohmann/json.hpp>

namespace records::messages {

using Json = nlohmann::ordered_json;

Json linkPreviewThumbnailToJson(const LinkPreviewThumbnail& thumbnail) {
  Json out = Json::object();
  out["width"] = thumbnail.width;
  out["height"] = thumbnail.height;
  out["url"] = thumbnail.url;
  out["dataUri"] = thumbnail.dataUri;
  return out;
}

Json communityLinkPreviewToJson(const VeltrixCommunityLinkPreview& preview) {
  Json out = Json::object();
  out["communityId"] = preview.communityId;
  out["displayName"] = preview.displayName;
  out["description"] = preview.description;
  out["membersCount"] = preview.membersCount;
  out["activeMembersCount"] = preview.activeMembersCount;
  out["color"] = preview.color;
  out["icon"] = linkPreviewThumbnailToJson(preview.icon);
  out["banner"] = linkPreviewThumbnailToJson(preview.banner);
  out["encrypted"] = preview.encrypted;
  out["joined"] = preview.joined;
  return out;
}

Json linkPreviewToJson(const std::vector<std::shared_ptr<StandardLinkPreview>>& previews) {
  Json out = Json::array();
  for (const auto& preview : previews) {
    if (!preview) continue;
    Json item = Json::object();
    item["url"] = preview->url;
    item["type"] = preview->linkType;
    item["hostname"] = preview->hostname;
    item["title"] = preview->title;
    item["description"] = preview->description;
    item["thumbnail"] = linkPreviewThumbnailToJson(preview->thumbnail);
    out.push_back(std::move(item));
  }
  return out;
}

namespace {

Json contactPreviewToJson(const VeltrixContactLinkPreview& contact) {
  Json out = Json::object();
  out["publicKey"] = contact.publicKey;
  out["displayName"] = contact.displayName;
  out["description"] = contact.description;
  out["icon"] = linkPreviewThumbnailToJson(contact.icon);
  out["emojiHash"] = contact.emojiHash;
  return out;
}

Json channelPreviewToJson(const VeltrixCommunityChannelLinkPreview& channel) {
  Json out = Json::object();
  out["channelUuid"] = channel.channelUuid;
  out["emoji"] = channel.emoji;
  out["displayName"] = channel.displayName;
  out["description"] = channel.description;
  out["color"] = channel.color;
  out["community"] = communityLinkPreviewToJson(channel.community);
  return out;
}

}  // namespace

Json veltrixLinkPreviewToJson(const std::vector<VeltrixLinkPreview>& previews) {
  Json out = Json::array();
  for (const auto& preview : previews) {
    Json item = Json::object();
    item["url"] = preview.url;
    if (preview.contact) item["contact"] = contactPreviewToJson(*preview.contact);
    if (preview.community) item["community"] = communityLinkPreviewToJson(*preview.community);
    if (preview.channel) item["channel"] = channelPreviewToJson(*preview.channel);
    out.push_back(std::move(item));
  }
  return out;
}

}  // namespace records::messages
