/*
 * Turns the backend's JSON for unfurled links into LinkPreview values, and turns previews back
 * into the JSON lists of a sent message. toLinkPreview sets previewType together with the pointer
 * that belongs to it; the functions after it choose by that type and then look at the pointer. On
 * the way out, splitLinkPreviews sorts the previews into two lists, which linkPreviewToJson and
 * veltrixLinkPreviewToJson write. The split has to come first, because it gives a standard object
 * the url that linkPreviewToJson reads. Apart from this path, two functions rewrite the port in
 * media server URLs.
 */
#include "records/messages/link_preview.h"

#include <optional>
#include <string_view>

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
    // Only 1 is kept and any other number becomes 0. A plain narrowing to the 8-bit linkType would
    // turn 257 into 1.
    object->linkType = kind == 1 ? 1 : 0;
    const Json* thumbnail = tree::memberOf(node, "thumbnail");
    // The constructor has already made the thumbnail, so it is filled in place. Without the
    // member, default values are applied to a default image, which changes nothing.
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
  // With none of the three members present, the preview keeps NoPreview and its url, and isEmpty
  // reports it as empty.
  return preview;
}

// Each type is judged by one identifying field of its object: a web page with a title but no
// hostname still counts as empty. The pointer is tested first, since the type can be set while the
// object is missing.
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

// Hands out the channel's own community object, not a copy, so a change made through it shows in
// the preview. Null means either no channel or a channel without a community.
std::shared_ptr<VeltrixCommunityLinkPreview> channelCommunityPreview(const LinkPreview& preview) {
  return preview.channelPreview ? preview.channelPreview->community : nullptr;
}

// A channel link answers with the id of the community around it, not with its channelUuid. Other
// types, and a missing object, give an empty text.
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
        // The values follow the member order of VeltrixLinkPreview: url, contact, community,
        // channel. The pointers are shared with the source preview.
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

namespace {

// The host and the port text of an http(s) URL, as written: the scheme must read
// "http" or "https" exactly and an authority must follow. No case is folded and no
// port is normalised, so that the text searched for is the text the URL holds.
struct HostAndPort {
  // Both are views into the URL that was parsed and must not outlive it. An empty port means that
  // none was written.
  std::string_view host;
  std::string_view port;
};

std::optional<HostAndPort> httpHostAndPort(std::string_view url) {
  const auto colon = url.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view scheme = url.substr(0, colon);
  if (scheme != "http" && scheme != "https") return std::nullopt;
  std::string_view rest = url.substr(colon + 1);
  if (!rest.starts_with("//")) return std::nullopt;
  rest.remove_prefix(2);
  // Without a path, query or fragment the search gives npos, and substr then takes all the rest.
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  // This has to come before the search for the port: in "u:p@localhost:80" the first colon belongs
  // to the user part.
  if (const auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  // A bracketed IPv6 host is cut at its first colon, so "[::1]:80" gives the host "[", which
  // replaceMediaServerPort does not accept.
  const auto portColon = authority.find(':');
  if (portColon == std::string_view::npos) return HostAndPort{authority, {}};
  return HostAndPort{authority.substr(0, portColon), authority.substr(portColon + 1)};
}

}  // namespace

std::string replaceMediaServerPort(const std::string& url, std::int64_t port) {
  if (url.empty() || port <= 0) return url;
  const auto parts = httpHostAndPort(url);
  if (!parts || (parts->host != "localhost" && parts->host != "127.0.0.1" && parts->host != "0.0.0.0")) return url;
  // A port that is no decimal number is no port the URL can name.
  const std::string_view oldPort = parts->port;
  if (oldPort.empty() || oldPort.find_first_not_of("0123456789") != std::string_view::npos) return url;
  const std::string newPort = std::to_string(port);
  // Compared as text, so an old port written "08080" differs from "8080" and is rewritten.
  if (newPort == oldPort) return url;
  const std::string host(parts->host);
  const std::string needle = host + ":" + std::string(oldPort);
  const auto at = url.find(needle);
  if (at == std::string::npos) return url;
  return url.substr(0, at) + host + ":" + newPort + url.substr(at + needle.size());
}

void updateMediaServerPort(LinkPreviewThumbnail& thumbnail, std::int64_t port) {
  const std::string moved = replaceMediaServerPort(thumbnail.url, port);
  // An unchanged URL emits nothing, so whatever is bound to it in QML is not evaluated again.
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
    // linkType is an unsigned 8-bit integer, which the JSON library stores as a number and not as
    // a character.
    item["type"] = preview->linkType;
    item["hostname"] = preview->hostname;
    item["title"] = preview->title;
    item["description"] = preview->description;
    // Dereferenced without a test: the constructor makes the thumbnail, and the pointer must never
    // be reset to null.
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
  // The three tests are independent of each other: a preview with several parts set would have
  // them all written, and one with none still gives an object holding just "url".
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
