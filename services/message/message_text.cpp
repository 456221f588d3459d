/*
 * Renders a message as HTML in two levels and derives the preview from that same HTML. Each
 * top-level element is handled by its type, and only a paragraph descends into its children, which
 * are escaped first and then wrapped in the markup of their own type. Blockquotes and code blocks
 * use their literal directly, and an element of another type adds nothing. The community's chats
 * and the mention resolver are passed down from the caller, so no state is kept between calls.
 */
#include "services/message/message_text.h"

#include <algorithm>
#include <string_view>

#include "core/utils/chat_key_checks.h"
#include "core/utils/html_escape.h"
#include "records/messages/chat_dto.h"
#include "records/messages/message_dto.h"
#include "services/global/html_text.h"

namespace message {

namespace {

using records::messages::ParsedText;

constexpr std::string_view kWhitespace = " \t\n\v\f\r";
constexpr std::string_view kImageEmoji = "\xF0\x9F\x96\xBC\xEF\xB8\x8F";  // 🖼️

// One left-to-right pass over non-overlapping occurrences.
std::string replaceAll(std::string_view text, std::string_view what, std::string_view by) {
  std::string out;
  std::size_t from = 0;
  // The search resumes behind the match, so inserted text is never scanned again and a replacement
  // may contain the searched text. With "  " as the searched text, three spaces give one
  // replacement and one space left over.
  for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, from)) {
    out.append(text, from, at - from).append(by);
    from = at + what.size();
  }
  out.append(text.substr(from));
  return out;
}

// "\r\n" and then each remaining "\n" become "<br/>" in one pass.
std::string lineBreaksInOnePass(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The bound check keeps a "\r" at the very end from reading past the text. Skipping the "\n"
    // makes the pair one break: "a\r\nb" gives "a<br/>b". A lone "\r" is copied as it is.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      out += "<br/>";
      ++i;
    } else if (text[i] == '\n') {
      out += "<br/>";
    } else {
      out += text[i];
    }
  }
  return out;
}

void trimRight(std::string& text) {
  const std::size_t end = text.find_last_not_of(kWhitespace);
  // Text that is empty or all whitespace has no last character to keep, so it is erased from
  // position 0.
  text.erase(end == std::string::npos ? 0 : end + 1);
}

void trim(std::string& text) {
  trimRight(text);
  text.erase(0, std::min(text.size(), text.find_first_not_of(kWhitespace)));
}

// The order matters: escaping comes first, or the inserted tags and entities would be escaped too,
// and "\r\n" goes before "\n", or its "\r" would stay in the text. Spaces are replaced in pairs,
// so a single space stays a plain one at which a line can wrap.
std::string preparedText(const ParsedText& child) {
  std::string text = replaceAll(escapeHtml(child.literal), "\r\n", "<br/>");
  text = replaceAll(text, "\n", "<br/>");
  return replaceAll(text, "  ", "&nbsp;&nbsp;");
}

// Expects text that is already escaped. A mention that is a 0x number is not looked up: it links
// to "#" and shows either "@everyone" or the number itself. Other text goes to the resolver, and
// an unset resolver counts as finding nobody.
std::string mentionPiece(const std::string& text, const MentionResolver& mentions) {
  if (isZeroXNumber(text)) {
    const std::string shown = "@" + text == records::messages::kEveryoneMentionTag ? "@everyone" : text;
    return "<a href=\"#\" class=\"mention\">" + shown + "</a>";
  }
  const std::optional<MentionedUser> user = mentions ? mentions(text) : std::nullopt;
  if (!user) return text;
  // The name comes from the resolver and has not been through preparedText, so it is escaped here.
  return "<a href=\"//" + user->key + "\" class=\"mention\">@" + escapeHtml(user->name) + "</a>";
}

std::string childPiece(const ParsedText& child, const std::vector<records::messages::ChatDto>& communityChats,
                       const MentionResolver& mentions) {
  const std::string text = preparedText(child);
  const std::string& type = child.type;
  if (type.empty()) return text;
  // A link shows its destination in place of its literal, and no anchor is written around it.
  if (type == "link") return escapeHtml(child.destination);
  if (type == "veltrix-tag") {
    for (const auto& chat : communityChats)
      if (chat.name == text) return "<a href=\"#" + text + "\" class=\"veltrix-tag\">#" + text + "</a>";
    // Reached when no chat of the community has the tag's name: the tag is still shown, but
    // without a link.
    return "<span>#" + text + "</span>";
  }
  if (type == "del") return "<del>" + text + "</del>";
  if (type == "code") return "<code>" + text + "</code>";
  if (type == "strong") return "<strong>" + text + "</strong>";
  if (type == "strong-emph") return " <strong><em>" + text + "</em></strong> ";
  if (type == "emph") return "<em>" + text + "</em>";
  if (type == "mention") return mentionPiece(text, mentions);
  // A type not handled above keeps its text, set off by a space on each side.
  return " " + text + " ";
}

}  // namespace

std::string renderMessageHtml(const std::vector<ParsedText>& parsedText,
                              const std::vector<records::messages::ChatDto>& communityChats,
                              const MentionResolver& mentions) {
  std::string html;
  for (const auto& element : parsedText) {
    if (element.type == "paragraph") {
      html += "<p>";
      for (const auto& child : element.children) html += childPiece(child, communityChats, mentions);
      html += "</p>";
    } else if (element.type == "blockquote") {
      std::string literal = element.literal;
      // Trimmed before the line breaks are converted, so that newlines at the end of a quote do
      // not become empty lines.
      trimRight(literal);
      html += "<blockquote>" + lineBreaksInOnePass(escapeHtml(literal)) + "</blockquote>";
    } else if (element.type == "codeblock") {
      html += "<code>" + escapeHtml(element.literal) + "</code>";
    }
    trim(html);
  }
  return html;
}

std::string messagePlainTextPreview(const records::messages::MessageDto& message,
                                    const std::vector<records::messages::ChatDto>& communityChats,
                                    const MentionResolver& mentions) {
  if (message.contentType == ContentType::Sticker) return std::string(kImageEmoji);
  // An image that carries text fails this test and is previewed by its text.
  if (message.contentType == ContentType::Image && message.text.empty()) return std::string(kImageEmoji);
  if (message.contentType == ContentType::BridgeMessage) return message.bridgeMessage.content;
  return global::htmlToPlainText(renderMessageHtml(message.parsedText, communityChats, mentions));
}

}  // namespace message
