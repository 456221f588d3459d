// The local backend's cut of a message text into its links and the plain runs between
// them, on any text: the pieces give the text again, none is empty, no two plain runs
// follow each other, every link is a web link, and the link plans see the same links.
// The cutter has no dependency beyond the standard library, so its source is compiled
// into this target rather than linking the whole backend beside the fake.
#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_inputs.h"
#include "key_checks.h"
#include "platform/backend/local/text_links.cpp"

std::vector<fuzz::GeneratedInput> fuzzGeneratedInputs() {
  using fuzz::repeated;
  return {
      {"long-link", "see https://a.example/" + std::string(fuzz::kHugeCount, 'p') + "."},
      {"many-links", repeated("https://a.b/c, ", fuzz::kHugeCount / 10)},
      {"many-schemes", repeated("https://", fuzz::kHugeCount / 8)},
      {"long-host", "http://" + std::string(fuzz::kHugeCount, 'h') + ":"},
      {"many-dots", "https://x" + repeated(".", fuzz::kHugeCount)},
  };
}

namespace {

bool isWebLink(std::string_view url) {
  std::string head(url.substr(0, 8));
  for (auto& ch : head) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return head.starts_with("http://") || head.starts_with("https://");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(fuzz::asText(data, size));
  const auto pieces = local_backend::piecesOf(text);
  std::string joined;
  std::size_t links = 0;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    fuzz::require(!pieces[i].text.empty(), "an empty piece", text);
    fuzz::require(pieces[i].link || i == 0 || pieces[i - 1].link, "two plain runs in a row", text);
    if (pieces[i].link) {
      fuzz::require(isWebLink(pieces[i].text), "a link that is no web link", text);
      ++links;
    }
    joined += pieces[i].text;
  }
  fuzz::require(joined == text, "the pieces do not give the text again", text);
  const auto found = local_backend::linksIn(text);
  fuzz::require(found.size() == links, "the pieces and the links differ", text);
  for (const auto& link : found) {
    fuzz::require(link.begin + link.url.size() <= text.size(), "a link past the end", text);
    fuzz::require(text.compare(link.begin, link.url.size(), link.url) == 0, "a link not where it says", text);
    fuzz::require(!link.host.empty(), "a link without a host", text);
  }
  fuzz::require(local_backend::distinctLinksIn(text).size() <= found.size(), "more distinct links than links", text);
  return 0;
}
