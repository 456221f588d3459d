#include "records/messages/link_preview.h"

#include <QUrl>

#include <nlohmann/json.hpp>

#include "records/messages/tree_values.h"

namespace records::messages {

using Json = nlohmann::ordered_json;

std::shared_ptr<LinkPreview> newLinkPreview(const std::string& url) {
  auto preview = std::make_shared<LinkPreview>();
  preview->url = url;
  return preview;
}

std::shared_ptr<LinkPreview> toLinkPreview(const Json& node, bool standard) {
  auto preview = newLinkPreview(tree::textOf(node, "url"));
  if (standard) {
    preview->previewType = PreviewType::StandardPreview;
    auto object = std::make_shared<StandardLinkPreview>();
    object->hostname = tree::textOf(node, "hostname");
    object->title = tree::textOf(node, "title");
    object->description = tree::textOf(node, "description");
    const std::int64_t kind = tree::integerOf(node, "type");
    object->linkType = kind == 1 ? 1 : 0;
    const Json* thumbnail = tree::memberOf(node, "thumbnail");
    updateLinkPreviewThumbnail(*object->thumbnail, thumbnail ? toLinkPreviewThumbnail(*thumbnail) : ThumbnailValues{});
    preview->standardPreview = std::move(object);
    return preview;
  }
  // The first of the three members present decides, whatever its value.
  if (const Json* contact = tree::memberOf(node, "contact")) {
    preview->previewType = PreviewType::VeltrixContactPreview;
    preview->contactPreview = toVeltrixContactLinkPreview(*contact);
  } else if (const Json* community = tree::memberOf(node, "community")) {
    preview->previewType = PreviewType::VeltrixCommunityPreview;
    preview->communityPreview = toVeltrixCommunityLinkPreview(*community);
  } else if (const Json* channel = tree::memberOf(node, "channel")) {
    preview->previewType = PreviewType::VeltrixCommunityChannelPreview;
    preview->channelPreview = toVeltrixCommunityChannelLinkPreview(*channel);
  }
  return preview;
}

bool isEmpty(const LinkPreview& preview) {
  switch (preview.previewType) {
    case PreviewType::StandardPreview:
      return !preview.standardPreview || preview.standardPreview->hostname.empty();
    case PreviewType::VeltrixContactPreview:
      return !preview.contactPreview || preview.contactPreview->publicKey.empty();
    case PreviewType::VeltrixCommunityPreview:
      return !preview.communityPreview || preview.communityPreview->communityId.empty();
    case PreviewType::VeltrixCommunityChannelPreview:
      return !preview.channelPreview || preview.channelPreview->channelUuid.empty();
    default:
      return true;
  }
}

std::shared_ptr<VeltrixCommunityLinkPreview> channelCommunityPreview(const LinkPreview& preview) {
  return preview.channelPreview ? preview.channelPreview->community : nullptr;
}

std::string linkPreviewCommunityId(const LinkPreview& preview) {
  if (preview.previewType == PreviewType::VeltrixCommunityPreview && preview.communityPreview)
    return preview.communityPreview->communityId;
  if (preview.previewType == PreviewType::VeltrixCommunityChannelPreview) {
    auto community = channelCommunityPreview(preview);
    return community ? community->communityId : std::string();
  }
  return {};
}

SplitLinkPreviews splitLinkPreviews(const std::vector<std::shared_ptr<LinkPreview>>& previews) {
  SplitLinkPreviews split;
  for (const auto& preview : previews) {
    if (!preview) continue;
    switch (preview->previewType) {
      case PreviewType::StandardPreview:
        if (!preview->standardPreview) break;
        preview->standardPreview->url = preview->url;
        split.standardLinkPreviews.push_back(preview->standardPreview);
        break;
      case PreviewType::VeltrixContactPreview:
        split.veltrixLinkPreviews.push_back({preview->url, preview->contactPreview, nullptr, nullptr});
        break;
      case PreviewType::VeltrixCommunityPreview:
        split.veltrixLinkPreviews.push_back({preview->url, nullptr, preview->communityPreview, nullptr});
        break;
      case PreviewType::VeltrixCommunityChannelPreview:
        split.veltrixLinkPreviews.push_back({preview->url, nullptr, nullptr, preview->channelPreview});
        break;
      default:
        break;
    }
  }
  return split;
}

std::string replaceMediaServerPort(const std::string& url, std::int64_t port) {
  if (url.empty() || port <= 0) return url;
  const QUrl parsed(QString::fromStdString(url));
  // The parser folds the scheme to lower case; the text's own scheme must already be
  // "http" or "https" as written.
  const std::string scheme = parsed.scheme().toStdString();
  if ((scheme != "http" && scheme != "https") || url.compare(0, scheme.size() + 1, scheme + ":") != 0) return url;
  const std::string host = parsed.host().toStdString();
  if (host != "localhost" && host != "127.0.0.1" && host != "0.0.0.0") return url;
  const int oldPort = parsed.port();
  if (oldPort < 0) return url;
  const std::string newPortText = std::to_string(port);
  const std::string oldPortText = std::to_string(oldPort);
  if (newPortText == oldPortText) return url;
  const std::string needle = host + ":" + oldPortText;
  const auto at = url.find(needle);
  if (at == std::string::npos) return url;
  return url.substr(0, at) + host + ":" + newPortText + url.substr(at + needle.size());
}

void updateMediaServerPort(LinkPreviewThumbnail& thumbnail, std::int64_t port) {
  const std::string moved = replaceMediaServerPort(thumbnail.url, port);
  if (moved == thumbnail.url) return;
  thumbnail.url = moved;
  emit thumbnail.urlChanged();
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
    item["thumbnail"] = linkPreviewThumbnailToJson(*preview->thumbnail);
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
  out["icon"] = linkPreviewThumbnailToJson(*contact.icon);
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
  if (channel.community) out["community"] = communityLinkPreviewToJson(*channel.community);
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
