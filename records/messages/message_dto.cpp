/*
 * Builds message, pin, removal and reaction records from JSON trees, merges two preview members
 * into one list, and answers who a message mentions. The two preview codecs share the linkPreviews
 * vector: a read swaps out only its own kind, and a write picks only its own kind back out. The
 * mention queries all run on one walk over parsedText that can stop early.
 */
#include "records/messages/message_dto.h"

#include <nlohmann/json.hpp>

namespace records::messages {

using Json = nlohmann::ordered_json;

namespace {

// A null pointer counts as not standard, so an own-link read drops it along with its kind.
bool isStandard(const std::shared_ptr<LinkPreview>& preview) {
  return preview && preview->previewType == PreviewType::StandardPreview;
}

// Calls onMention with each mention's literal in walk order; stops when it says so.
template <class F>
void forEachMention(const MessageDto& message, F&& onMention) {
  for (const auto& block : message.parsedText)
    for (const auto& inline_ : block.children)
      if (inline_.type == "mention" && !onMention(inline_.literal)) return;
}

}  // namespace

template <bool Standard>
void LinkPreviewListCodec<Standard>::read(JsonReader& in, std::vector<std::shared_ptr<LinkPreview>>& value) {
  std::vector<std::shared_ptr<LinkPreview>> read;
  signal_records::forEachElement(in, [&] {
    Json element;
    in.readRaw(element);
    // A standard element needs its members to be a preview at all; an own-object
    // element of another kind reads as a link without a preview.
    if (!Standard || element.is_object()) read.push_back(toLinkPreview(element, Standard));
  });
  // Only this kind is cleared, so a repeated member replaces instead of appending. With S for
  // standard and O for own, [S1, O1] reading a standard [S2] shrinks to [O1], then becomes [S2,
  // O1].
  std::erase_if(value, [](const auto& preview) { return isStandard(preview) == Standard; });
  if constexpr (Standard)
    value.insert(value.begin(), read.begin(), read.end());
  else
    value.insert(value.end(), read.begin(), read.end());
}

template <bool Standard>
void LinkPreviewListCodec<Standard>::write(JsonWriter& out, const std::vector<std::shared_ptr<LinkPreview>>& value) {
  std::vector<std::shared_ptr<LinkPreview>> mine;
  for (const auto& preview : value)
    if (preview && isStandard(preview) == Standard) mine.push_back(preview);
  const SplitLinkPreviews split = splitLinkPreviews(mine);
  out.raw(Standard ? linkPreviewToJson(split.standardLinkPreviews) : veltrixLinkPreviewToJson(split.veltrixLinkPreviews));
}

// The member bodies live in this source file, so other files link against these two
// instantiations.
template struct LinkPreviewListCodec<true>;
template struct LinkPreviewListCodec<false>;

void completeMessage(MessageDto& message) {
  if (message.deleted && message.deletedBy.empty()) message.deletedBy = message.from;
}

MessageDto toMessageDto(const Json& value) { return fromTree<MessageDto>(value); }
PinnedMessageDto toPinnedMessageDto(const Json& value) { return fromTree<PinnedMessageDto>(value); }
RemovedMessageDto toRemovedMessageDto(const Json& value) { return fromTree<RemovedMessageDto>(value); }
ReactionDto toReactionDto(const Json& value) { return fromTree<ReactionDto>(value); }

bool messageContainsMentions(const MessageDto& message) {
  bool found = false;
  // The assignment yields true, and its negation stops the walk at the first mention.
  forEachMention(message, [&](const std::string&) { return !(found = true); });
  return found;
}

std::vector<std::string> getMentionedUsersPks(const MessageDto& message) {
  std::vector<std::string> keys;
  forEachMention(message, [&](const std::string& literal) {
    keys.push_back(literal);
    return true;
  });
  return keys;
}

bool isUserMentioned(const MessageDto& message, std::string_view key) {
  bool found = false;
  forEachMention(message, [&](const std::string& literal) {
    // A substring match: a longer literal containing the key counts, and an empty key matches the
    // first mention.
    found = literal.find(key) != std::string::npos;
    return !found;
  });
  return found;
}

bool isEveryoneMentioned(const MessageDto& message) { return isUserMentioned(message, kEveryoneMentionTag); }

}  // namespace records::messages
