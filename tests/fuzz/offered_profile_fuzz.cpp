// The profile one local device hands another and the receiver's answer: any text is
// read whole or refused, never in part; what is read carries a proper key UID that is
// the account's, and writes back to a text that reads as the same offer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "key_checks.h"
#include "platform/common/offered_profile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::asText(data, size);

  const auto offered = platform::readOfferedProfile(text);
  if (!nlohmann::json::parse(text, nullptr, false).is_object())
    fuzz::require(!offered, "an offer read from a text that is no JSON object", text);
  if (offered) {
    fuzz::require(offered->keyUid.size() == 66 && offered->keyUid.rfind("0x", 0) == 0, "a key UID of another form",
                  text);
    fuzz::require(offered->account.value("key-uid", nlohmann::ordered_json()) == offered->keyUid,
                  "an account of another key UID", text);
    fuzz::require(offered->iterations > 0, "no iterations", text);
    fuzz::require(!offered->database.empty() && offered->database.size() <= platform::kMaxOfferedDatabase,
                  "a database empty or too big", text);
    const auto again = platform::readOfferedProfile(platform::offeredProfileText(*offered));
    fuzz::require(again.has_value(), "a written offer that does not read", text);
    fuzz::require(again->account == offered->account && again->password == offered->password &&
                      again->chatKey == offered->chatKey && again->salt == offered->salt &&
                      again->sealedSeed == offered->sealedSeed && again->sealedPhrase == offered->sealedPhrase &&
                      again->verifier == offered->verifier && again->dekCheck == offered->dekCheck &&
                      again->database == offered->database && again->installation == offered->installation,
                  "a written offer that reads as another", text);
  }

  const auto installation = platform::readInstallationAnswer(text);
  if (installation) {
    fuzz::require(installation->is_object() && (*installation)["id"].is_string() &&
                      !(*installation)["id"].get<std::string>().empty(),
                  "an answer's installation without an id", text);
    const auto again = platform::readInstallationAnswer(platform::installationAnswerText(*installation));
    fuzz::require(again && *again == *installation, "a written answer that reads as another", text);
  }
  return 0;
}
