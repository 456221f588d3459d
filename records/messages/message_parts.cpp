/*
 * Holds the hand-written codecs for message parts and the functions that build a part from a JSON
 * tree. Reading parsed text recurses: the list codec reads each element, whose children come back
 * to the same codec, and a per-thread counter bounds the depth. Both list reads clear their target
 * first, so they replace its contents.
 */
#include "records/messages/message_parts.h"

#include <nlohmann/json.hpp>

namespace records::messages {

using Json = nlohmann::ordered_json;

void ContentTypeCodec::read(JsonReader& in, ContentType& value) {
  value = toContentType(signal_records::readInteger(in));
}

// A number outside the known ones was read as Unknown, so it is written as Unknown's value, not as
// received.
void ContentTypeCodec::write(JsonWriter& out, ContentType value) { out.integer(static_cast<std::int64_t>(value)); }

void NonEmptyTextsCodec::read(JsonReader& in, std::vector<std::string>& value) {
  value.clear();
  signal_records::forEachElement(in, [&] {
    std::string text = signal_records::readText(in);
    if (!text.empty()) value.push_back(std::move(text));
  });
}

void NonEmptyTextsCodec::write(JsonWriter& out, const std::vector<std::string>& value) {
  Codec<std::vector<std::string>>::write(out, value);
}

namespace {

// Levels of parsed text being read on this thread; readers nest only through
// ParsedTextListCodec, so the count is the depth of the list being read.
thread_local int t_parsedTextDepth = 0;

// Takes the level back on every exit from the scope, including an exception, so a failed read does
// not use up depth for later ones.
struct DepthStep {
  DepthStep() { ++t_parsedTextDepth; }
  ~DepthStep() { --t_parsedTextDepth; }
};

}  // namespace

void ParsedTextListCodec::read(JsonReader& in, std::vector<ParsedText>& value) {
  value.clear();
  // Lists at depths 0 to 63 are read; one at 64 is left empty. It must still be consumed, so that
  // the reader stands after it for the next member.
  if (t_parsedTextDepth >= kParsedTextDepthLimit) {
    in.skipValue();
    return;
  }
  DepthStep step;
  signal_records::forEachElement(in, [&] { records::readFresh(in, value.emplace_back()); });
}

void ParsedTextListCodec::write(JsonWriter& out, const std::vector<ParsedText>& value) {
  out.beginArray();
  for (const auto& element : value) Codec<ParsedText>::write(out, element);
  out.endArray();
}

ParsedText toParsedText(const Json& node) { return fromTree<ParsedText>(node); }
QuotedMessage toQuotedMessage(const Json& node) { return fromTree<QuotedMessage>(node); }
DiscordMessage toDiscordMessage(const Json& node) { return fromTree<DiscordMessage>(node); }
DiscordMessageAuthor toDiscordMessageAuthor(const Json& node) { return fromTree<DiscordMessageAuthor>(node); }
BridgeMessage toBridgeMessage(const Json& node) { return fromTree<BridgeMessage>(node); }
MessageSticker toMessageSticker(const Json& node) { return fromTree<MessageSticker>(node); }
GapParameters toGapParameters(const Json& node) { return fromTree<GapParameters>(node); }
TransactionParameters toTransactionParameters(const Json& node) { return fromTree<TransactionParameters>(node); }

}  // namespace records::messages
