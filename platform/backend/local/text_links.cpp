/*
 * Finds web links by scanning the text from left to right. linksIn does the scan, and
 * distinctLinksIn and piecesOf build on its result, so the three agree on where a link ends.
 */
#include "platform/backend/local/text_links.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace local_backend {
namespace {

bool isHostChar(char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '.' || ch == '-'; }

// `prefix` must be in lower case, as only the text's characters are lowered, and `at` must not be
// past the end of the text.
bool startsWithNoCase(const std::string& text, std::size_t at, std::string_view prefix) {
  if (text.size() - at < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[at + i])) != prefix[i]) return false;
  return true;
}

}  // namespace

// A scan of its own rather than a regular expression, whose matcher recurses once per
// character and would overflow the stack on a long pasted link.
std::vector<TextLink> linksIn(const std::string& text) {
  std::vector<TextLink> found;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (at > 0 && std::isalnum(static_cast<unsigned char>(text[at - 1]))) continue;
    std::string scheme;
    if (startsWithNoCase(text, at, "https://"))
      scheme = "https";
    else if (startsWithNoCase(text, at, "http://"))
      scheme = "http";
    else
      continue;
    std::size_t end = at + scheme.size() + 3;
    const std::size_t hostStart = end;
    while (end < text.size() && isHostChar(text[end])) ++end;
    std::string host = text.substr(hostStart, end - hostStart);
    if (end < text.size() && text[end] == ':') {
      std::size_t digits = end + 1;
      while (digits < text.size() && digits - end <= 5 && std::isdigit(static_cast<unsigned char>(text[digits]))) ++digits;
      if (digits > end + 1 && digits - end <= 6) end = digits;
    }
    const std::size_t pathStart = end;
    if (end < text.size() && (text[end] == '/' || text[end] == '?' || text[end] == '#'))
      while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])) && text[end] != '<' &&
             text[end] != '>' && text[end] != '"')
        ++end;
    // Sentence punctuation after a link is not part of it.
    while (end > pathStart && std::string_view(".,;:!?)]}'").find(text[end - 1]) != std::string_view::npos) --end;
    while (!host.empty() && host.back() == '.') host.pop_back();
    // A scheme with no host is no link; the scan goes on from the next character.
    if (host.empty()) continue;
    std::string url = text.substr(at, end - at);
    if (end == pathStart) {
      // No path: the host (with its port) ends the link, less a trailing dot.
      while (!url.empty() && url.back() == '.') url.pop_back();
    }
    for (auto& ch : host) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    const std::string path = text.substr(pathStart, std::max(end, pathStart) - pathStart);
    found.push_back({url, scheme, host, path, at});
    // The loop's ++at then lands on `end`, so no link starts inside the previous one.
    at = end > at ? end - 1 : at;
  }
  return found;
}

// Compares urls as written, so two that differ in letter case count as different links.
std::vector<TextLink> distinctLinksIn(const std::string& text) {
  std::vector<TextLink> distinct;
  for (auto& link : linksIn(text))
    if (std::none_of(distinct.begin(), distinct.end(), [&](const TextLink& d) { return d.url == link.url; }))
      distinct.push_back(std::move(link));
  return distinct;
}

std::vector<TextPiece> piecesOf(const std::string& text) {
  std::vector<TextPiece> pieces;
  std::size_t done = 0;
  for (const auto& link : linksIn(text)) {
    if (link.begin > done) pieces.push_back({text.substr(done, link.begin - done), false});
    pieces.push_back({link.url, true});
    done = link.begin + link.url.size();
  }
  if (text.size() > done) pieces.push_back({text.substr(done), false});
  return pieces;
}

}  // namespace local_backend
