// The web links in a message text: where each http and https link starts and ends,
// read by the link plans and previews and by the parsed text that messages carry, so
// that the links a message shows are the links it offers previews for.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace local_backend {

struct TextLink {
  std::string url;     // as written, less sentence punctuation after it
  std::string scheme;  // "http" or "https"
  std::string host;    // lower case, without its port
  std::string path;    // from the first "/", "?" or "#" after the host on
  std::size_t begin = 0;  // where url starts in the text
};

// Every http and https link of the text, in order, each occurrence, none overlapping.
std::vector<TextLink> linksIn(const std::string& text);
// Each link of the text once, in the order they first appear.
std::vector<TextLink> distinctLinksIn(const std::string& text);

struct TextPiece {
  std::string text;
  bool link = false;
};
// The text cut into its links and the plain runs between them, in order, none empty;
// joined they give the text again.
std::vector<TextPiece> piecesOf(const std::string& text);

}  // namespace local_backend
