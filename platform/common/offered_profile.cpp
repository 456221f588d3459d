/*
 * Writes a profile offer and its answer as JSON text and reads them back, checking structure,
 * sizes and the key UID on the way in. The small readers return false on a missing or wrongly
 * typed member, and readOfferedProfile joins their results in one flag. Byte members pass through
 * base64url both ways. Password and chat key are wiped from the built or parsed JSON tree after
 * use.
 */
#include "platform/common/offered_profile.h"

#include <algorithm>
#include <cctype>

#include "platform/common/base64url.h"
#include "platform/common/secret_memory.h"

namespace platform {

namespace {

using nlohmann::ordered_json;

bool readText(const ordered_json& object, const char* key, std::string& out) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

bool readBytes(const ordered_json& object, const char* key, std::string& out) {
  std::string text;
  if (!readText(object, key, text)) return false;
  auto bytes = fromBase64Url(text);
  if (!bytes) return false;
  out = std::move(*bytes);
  return true;
}

bool isKeyUid(const std::string& text) {
  return text.size() == 66 && text.rfind("0x", 0) == 0 &&
         std::all_of(text.begin() + 2, text.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

constexpr std::string_view kPngSignature{"\x89PNG\r\n\x1a\n", 8};

bool readSide(const ordered_json& object, const char* key, int& out) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_number_integer()) return false;
  // A number of 2^63 or more turns negative in this conversion and fails the lower bound; after
  // the check the side fits an int.
  const auto side = it->get<std::int64_t>();
  if (side < 1 || side > kMaxOfferedImageSide) return false;
  out = static_cast<int>(side);
  return true;
}

// The pictures of an offer; an absent member is a profile without any.
bool readImages(const ordered_json& in, std::vector<OfferedImage>& out) {
  const auto images = in.find("images");
  if (images == in.end()) return true;
  if (!images->is_array() || images->size() > 2) return false;
  for (const ordered_json& entry : *images) {
    if (!entry.is_object()) return false;
    OfferedImage image;
    if (!readText(entry, "type", image.type) || (image.type != "large" && image.type != "thumbnail")) return false;
    for (const OfferedImage& earlier : out)
      if (earlier.type == image.type) return false;
    const auto png = entry.find("png");
    // The text is measured before it is decoded: 4,194,304 bytes need 5,592,406 characters, and
    // 5,592,408 are let through. Those could decode to 4,194,306 bytes, so the decoded size is
    // checked again below.
    if (png == entry.end() || !png->is_string() ||
        png->get_ref<const std::string&>().size() > kMaxOfferedImage / 3 * 4 + 4)
      return false;
    if (!readSide(entry, "width", image.width) || !readSide(entry, "height", image.height) ||
        !readBytes(entry, "png", image.png) || image.png.size() > kMaxOfferedImage ||
        image.png.compare(0, kPngSignature.size(), kPngSignature) != 0)
      return false;
    out.push_back(std::move(image));
  }
  return true;
}

void wipeMember(ordered_json& object, const char* key) {
  // contains comes first because operator[] would add a missing member; get_ref reaches the stored
  // string itself, where get would wipe a copy.
  if (object.is_object() && object.contains(key) && object[key].is_string())
    wipeSecret(object[key].get_ref<std::string&>());
}

}  // namespace

OfferedProfile::~OfferedProfile() {
  wipeSecret(password);
  wipeSecret(chatKey);
}

// The returned text carries the password and chat key in the clear, so wiping it falls to the
// caller.
std::string offeredProfileText(const OfferedProfile& offered) {
  ordered_json out{{"account", offered.account},
                   {"password", offered.password},
                   {"chatKey", offered.chatKey},
                   {"sealed",
                    {{"keyUid", offered.keyUid},
                     {"iterations", offered.iterations},
                     {"salt", base64Url(offered.salt)},
                     {"verifier", base64Url(offered.verifier)},
                     {"dekCheck", base64Url(offered.dekCheck)},
                     {"seed", base64Url(offered.sealedSeed)},
                     {"phrase", base64Url(offered.sealedPhrase)}}},
                   {"installation", offered.installation},
                   {"database", base64Url(offered.database)}};
  if (!offered.images.empty()) {
    ordered_json images = ordered_json::array();
    for (const OfferedImage& image : offered.images)
      images.push_back({{"type", image.type}, {"width", image.width}, {"height", image.height}, {"png", base64Url(image.png)}});
    out["images"] = std::move(images);
  }
  std::string text = out.dump();
  // Comes after dump, since wipeSecret also empties the strings and the offer would go out with
  // blank ones.
  wipeMember(out, "password");
  wipeMember(out, "chatKey");
  return text;
}

std::optional<OfferedProfile> readOfferedProfile(std::string_view text) {
  // With exceptions off, a malformed text parses to a discarded value, which is not an object.
  ordered_json in = ordered_json::parse(text, nullptr, false);
  if (!in.is_object()) return std::nullopt;
  OfferedProfile out;
  const auto account = in.find("account");
  const auto sealed = in.find("sealed");
  const auto installation = in.find("installation");
  // From here failures go into whole instead of returning, so the wipes at the end run for a
  // refused offer too.
  bool whole = account != in.end() && account->is_object() && sealed != in.end() && sealed->is_object() &&
               installation != in.end() && installation->is_object() && readText(in, "password", out.password) &&
               readText(in, "chatKey", out.chatKey);
  if (whole) {
    const auto iterations = sealed->find("iterations");
    // is_number_unsigned refuses negative and fractional numbers, and the upper limit of
    // 100,000,000 keeps the later cast to 32 bits lossless. The account's key UID must match
    // letter for letter, case included; a missing one becomes null and matches nothing.
    whole = iterations != sealed->end() && iterations->is_number_unsigned() &&
            iterations->get<std::uint64_t>() > 0 && iterations->get<std::uint64_t>() <= 100000000 &&
            readText(*sealed, "keyUid", out.keyUid) && isKeyUid(out.keyUid) &&
            account->value("key-uid", ordered_json()) == out.keyUid && readBytes(*sealed, "salt", out.salt) &&
            readBytes(*sealed, "verifier", out.verifier) && readBytes(*sealed, "dekCheck", out.dekCheck) &&
            readBytes(*sealed, "seed", out.sealedSeed) && readBytes(*sealed, "phrase", out.sealedPhrase);
    const auto database = in.find("database");
    // Evaluation stops at the first failure, so the database is decoded only when everything
    // before it held and its text has at most 67,108,868 characters. That many could give
    // 50,331,651 bytes, three over the limit, hence the second size check.
    whole = whole && database != in.end() && database->is_string() &&
            database->get_ref<const std::string&>().size() <= kMaxOfferedDatabase / 3 * 4 + 4 &&
            readBytes(in, "database", out.database) && !out.database.empty() &&
            out.database.size() <= kMaxOfferedDatabase && readImages(in, out.images);
    if (whole) {
      out.iterations = static_cast<std::uint32_t>(iterations->get<std::uint64_t>());
      out.account = *account;
      out.installation = *installation;
    }
  }
  wipeMember(in, "password");
  wipeMember(in, "chatKey");
  // Leaving here destroys the partly filled out, whose destructor wipes the secrets read so far.
  if (!whole) return std::nullopt;
  return out;
}

std::string installationAnswerText(const ordered_json& installation) {
  return ordered_json{{"installation", installation}}.dump();
}

std::optional<ordered_json> readInstallationAnswer(std::string_view text) {
  const ordered_json in = ordered_json::parse(text, nullptr, false);
  if (!in.is_object()) return std::nullopt;
  const auto installation = in.find("installation");
  if (installation == in.end() || !installation->is_object()) return std::nullopt;
  const auto id = installation->find("id");
  if (id == installation->end() || !id->is_string() || id->get_ref<const std::string&>().empty()) return std::nullopt;
  return *installation;
}

}  // namespace platform
