// The profile one local device hands another and the receiver's answer: any text is
// read whole or refused, never in part; what is read carries a proper key UID that is
// the account's, and writes back to a text that reads as the same offer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "key_checks.h"
#include "platform/common/offered_profile.h"

namespace {

// Compares pictures in order, so a large one followed by a thumbnail differs from the same two
// swapped. The size check comes first because the loop indexes b by the length of a.
bool sameImages(const std::vector<platform::OfferedImage>& a, const std::vector<platform::OfferedImage>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].type != b[i].type || a[i].width != b[i].width || a[i].height != b[i].height || a[i].png != b[i].png)
      return false;
  return true;
}

}  // namespace

// Tries the same text with both readers in turn. A refusal by the first is no failure and does not
// end the run, so the second still gets its text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::asText(data, size);

  const auto offered = platform::readOfferedProfile(text);
  // With exceptions turned off, malformed text parses to a discarded value, which is no object
  // either. The rule runs one way: an object may still be refused.
  if (!nlohmann::json::parse(text, nullptr, false).is_object())
    fuzz::require(!offered, "an offer read from a text that is no JSON object", text);
  if (offered) {
    // 66 is "0x" and 64 characters after it. Searching backwards from position 0 can match only at
    // the start, which makes rfind a prefix test.
    fuzz::require(offered->keyUid.size() == 66 && offered->keyUid.rfind("0x", 0) == 0, "a key UID of another form",
                  text);
    // An account without "key-uid" yields the null default, which equals no text, so a missing
    // member fails like a different one.
    fuzz::require(offered->account.value("key-uid", nlohmann::ordered_json()) == offered->keyUid,
                  "an account of another key UID", text);
    fuzz::require(offered->iterations > 0, "no iterations", text);
    fuzz::require(!offered->database.empty() && offered->database.size() <= platform::kMaxOfferedDatabase,
                  "a database empty or too big", text);
    for (std::size_t i = 0; i < offered->images.size(); ++i) {
      const platform::OfferedImage& image = offered->images[i];
      fuzz::require(image.type == "large" || image.type == "thumbnail", "a picture of an unknown type", text);
      // The hex escape ends at P, which is no hex digit; a digit or a letter from A to F right
      // after \x89 would be taken into it.
      fuzz::require(image.png.rfind("\x89PNG", 0) == 0 && image.png.size() <= platform::kMaxOfferedImage,
                    "a picture that is no PNG or too big", text);
      // Each picture is compared with the earlier ones. With two permitted types, a third picture
      // must repeat one and fail.
      for (std::size_t j = 0; j < i; ++j)
        fuzz::require(offered->images[j].type != image.type, "a picture type taken twice", text);
    }
    // The comparison is between two read offers, not two texts, as spacing or member order may
    // change in writing.
    const auto again = platform::readOfferedProfile(platform::offeredProfileText(*offered));
    // Has to precede the comparison, which dereferences the second offer.
    fuzz::require(again.has_value(), "a written offer that does not read", text);
    fuzz::require(again->account == offered->account && again->password == offered->password &&
                      again->chatKey == offered->chatKey && again->salt == offered->salt &&
                      again->sealedSeed == offered->sealedSeed && again->sealedPhrase == offered->sealedPhrase &&
                      again->verifier == offered->verifier && again->dekCheck == offered->dekCheck &&
                      again->database == offered->database && again->installation == offered->installation &&
                      sameImages(again->images, offered->images),
                  "a written offer that reads as another", text);
  }

  const auto installation = platform::readInstallationAnswer(text);
  if (installation) {
    // The order matters: indexing by name needs an object, and get throws when the id is not a
    // string.
    fuzz::require(installation->is_object() && (*installation)["id"].is_string() &&
                      !(*installation)["id"].get<std::string>().empty(),
                  "an answer's installation without an id", text);
    const auto again = platform::readInstallationAnswer(platform::installationAnswerText(*installation));
    fuzz::require(again && *again == *installation, "a written answer that reads as another", text);
  }
  return 0;
}
