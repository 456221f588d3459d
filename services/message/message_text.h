// A message's parsed text as the HTML fragment the message list shows, and as the
// one-line plain text that summarises a message (a chat's last message).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace records::messages {
struct ChatDto;
struct MessageDto;
struct ParsedText;
}

namespace message {

// A mentioned user as the text shows them: the (uncompressed) key and the name.
struct MentionedUser {
  std::string key;
  std::string name;
};
// The user behind a mention's key; none when the key names nobody who can be
// shown (a key that does not decompress, a failed lookup): the mention is then
// rendered as plain text.
using MentionResolver = std::function<std::optional<MentionedUser>(const std::string& key)>;

// Channel tags link to the channel of `communityChats` of the same name.
std::string renderMessageHtml(const std::vector<records::messages::ParsedText>& parsedText,
                              const std::vector<records::messages::ChatDto>& communityChats,
                              const MentionResolver& mentions);

// Stickers and images without text as the image emoji, bridged messages as their
// content, anything else as the plain text of its HTML.
std::string messagePlainTextPreview(const records::messages::MessageDto& message,
                                    const std::vector<records::messages::ChatDto>& communityChats,
                                    const MentionResolver& mentions);

}  // namespace message
