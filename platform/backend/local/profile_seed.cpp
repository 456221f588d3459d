/*
 * Builds the starting state of a new profile. ProfileKeys comes from a key ring or from a card's
 * exported public keys, NewProfile from the client's request, and the two together give the
 * account record and, through seedProfile(), the first settings and the profile's keypair. The
 * name, the timestamp and the addresses are taken from these two values throughout, so the records
 * agree with each other.
 */
#include "platform/backend/local/profile_seed.h"

#include <QUuid>

#include <chrono>
#include <ctime>

#include "platform/backend/local/keypair_store.h"
#include "platform/backend/local/profile_db.h"
#include "platform/common/secret_memory.h"
#include "platform/keykit/key_ring.h"
#include "platform/keykit/key_texts.h"
#include "platform/keykit/sealing.h"
#include "platform/keykit/visual_identity.h"

namespace local_backend {

using nlohmann::ordered_json;

namespace {

// Missing and wrongly typed members both read as empty, so callers test for emptiness and handle
// no exception.
std::string text(const ordered_json& doc, const char* key) {
  const auto it = doc.find(key);
  return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// UTC, to the second: 0 gives 1970-01-01T00:00:00Z. Those 20 characters and the terminator fit the
// buffer.
std::string isoTime(std::int64_t seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char out[32];
  std::strftime(out, sizeof out, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return out;
}

}  // namespace

// The 36-character form with hyphens; Qt would put braces around it by default.
std::string randomUuid() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString(); }

ProfileKeys::~ProfileKeys() { platform::wipeSecret(seed); }

// Derives the five paths a profile needs and gives all the keys or none, so that a caller never
// gets a profile with a blank address.
std::optional<ProfileKeys> ProfileKeys::fromRing(keykit::KeyRing& ring) {
  const auto chat = ring.derive(keykit::kChatPath);
  const auto encryption = ring.derive(keykit::kEncryptionPath);
  const auto eip1581 = ring.derive(keykit::kEip1581Path);
  const auto root = ring.derive(keykit::kWalletRootPath);
  const auto wallet = ring.derive(keykit::kDefaultWalletPath);
  if (!chat || !encryption || !eip1581 || !root || !wallet) return std::nullopt;
  ProfileKeys keys;
  keys.keyUid = ring.keyUid();
  keys.masterAddress = ring.address();
  keys.chatKey = chat->publicKey;
  keys.chatAddress = chat->address;
  keys.walletRootAddress = root->address;
  keys.eip1581Address = eip1581->address;
  keys.defaultAddress = wallet->address;
  // The wallet and encryption keys are kept as text, while the chat key stays a point because the
  // alias, the colour and the address are computed from it.
  keys.defaultPublicKey = keykit::publicKeyText(wallet->publicKey);
  keys.encryptionPublicKey = keykit::publicKeyText(encryption->publicKey);
  keys.seed = ring.seed();
  return keys;
}

// The card hands out public keys and addresses but no seed. The chat and default wallet addresses
// are computed from the public keys; the master, wallet root and EIP-1581 addresses have no key
// here and are taken from the card's text.
std::optional<ProfileKeys> ProfileKeys::fromCard(const ordered_json& card) {
  if (!card.is_object()) return std::nullopt;
  ProfileKeys keys;
  keys.keyUid = lowerCase(text(card, "keyUID"));
  const auto chat = keykit::pointFromText(text(card, "whisperPublicKey"));
  const auto wallet = keykit::pointFromText(text(card, "walletPublicKey"));
  const auto encryption = keykit::pointFromText(text(card, "encryptionPublicKey"));
  // 66 is the length of "0x" and 64 hex digits. The three keys must also read as points, while a
  // missing address is let through as an empty text.
  if (keys.keyUid.size() != 66 || !chat || !wallet || !encryption) return std::nullopt;
  keys.masterAddress = lowerCase(text(card, "address"));
  keys.chatKey = *chat;
  keys.chatAddress = keykit::addressOf(*chat);
  keys.walletRootAddress = lowerCase(text(card, "walletRootAddress"));
  keys.eip1581Address = lowerCase(text(card, "eip1581Address"));
  keys.defaultAddress = keykit::addressOf(*wallet);
  keys.defaultPublicKey = keykit::publicKeyText(*wallet);
  keys.encryptionPublicKey = keykit::publicKeyText(*encryption);
  keys.coldWallet = text(card, "coldWallet");
  // Random, so two calls for one card give different seeds. What is sealed from this one cannot be
  // made again by reading the card; the caller has to keep it.
  keys.seed = keykit::randomBytes(32);  // the card keeps the real one
  return keys;
}

// Nothing in the request is required: a member that is missing or of the wrong type leaves the
// field empty or at its default.
NewProfile NewProfile::fromRequest(const ordered_json& request) {
  NewProfile p;
  p.displayName = text(request, "displayName");
  p.customizationColor = text(request, "customizationColor");
  p.emoji = text(request, "emoji");
  p.quilletInstanceUid = text(request, "quilletInstanceUID");
  if (auto it = request.find("thirdpartyServicesEnabled"); it != request.end() && it->is_boolean())
    p.thirdpartyServicesEnabled = it->get<bool>();
  // Accepts whole numbers from 1 to 10,000,000. 0, -5, 10,000,001 and the text "5000" all keep the
  // default. The range is tested before the cast, which would turn a negative number into a huge
  // count.
  if (auto it = request.find("kdfIterations"); it != request.end() && it->is_number_integer() &&
                                                 it->get<std::int64_t>() > 0 && it->get<std::int64_t>() <= 10'000'000)
    p.kdfIterations = static_cast<std::uint32_t>(it->get<std::int64_t>());
  // Read once, in seconds, so that the account record, both wallet accounts and the last token
  // update carry the same time.
  p.timestamp = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  return p;
}

// The alias follows from the chat key, so a profile without a display name gets the same name each
// time it is asked for.
std::string profileName(const ProfileKeys& keys, const NewProfile& profile) {
  return profile.displayName.empty() ? keykit::aliasOf(keys.chatKey) : profile.displayName;
}

// Holds public facts only: the iteration count is among them, but neither the seed nor any key
// derived from the password is.
ordered_json accountRecord(const ProfileKeys& keys, const NewProfile& profile) {
  ordered_json account;
  account["name"] = profileName(keys, profile);
  account["timestamp"] = profile.timestamp;
  account["key-uid"] = keys.keyUid;
  account["images"] = ordered_json::array();
  account["colorId"] = keykit::colorIdOf(keys.chatKey);
  account["kdfIterations"] = profile.kdfIterations;
  account["quillet-pairing"] = profile.quilletInstanceUid;
  return account;
}

namespace {

// One shape for the two accounts every profile starts with, chosen by `chat`. Exactly one of
// "wallet" and "chat" is true. The chat account takes the profile's name and emoji; the wallet
// account gets a fixed name and colour.
ordered_json walletAccount(const ProfileKeys& keys, const NewProfile& profile, bool chat) {
  ordered_json a;
  a["address"] = chat ? keys.chatAddress : keys.defaultAddress;
  a["mixedcase-address"] = keykit::checksumAddress(chat ? keys.chatAddress : keys.defaultAddress);
  a["key-uid"] = keys.keyUid;
  a["wallet"] = !chat;
  a["chat"] = chat;
  a["type"] = "generated";
  a["path"] = std::string(chat ? keykit::kChatPath : keykit::kDefaultWalletPath);
  a["public-key"] = chat ? keykit::publicKeyText(keys.chatKey) : keys.defaultPublicKey;
  a["name"] = chat ? profileName(keys, profile) : std::string("Account 1");
  a["emoji"] = chat ? profile.emoji : std::string();
  a["colorId"] = chat ? std::string() : std::string("primary");
  a["hidden"] = false;
  a["operable"] = "fully";
  // -1 keeps the chat account out of the wallet's ordering, which starts at 0.
  a["position"] = chat ? -1 : 0;
  a["removed"] = false;
  a["createdAt"] = profile.timestamp;
  return a;
}

}  // namespace

// Writes the settings first, then the keypair, into the same profile database.
void seedProfile(ProfileDb& db, const ProfileKeys& keys, const NewProfile& profile) {
  const std::string name = profileName(keys, profile);
  const std::string chatKey = keykit::publicKeyText(keys.chatKey);
  // Each entry has to stay a pair that begins with a string. With a single entry of another shape
  // the JSON library would build an array, and the loop below would store the settings under "0",
  // "1" and so on. The order matters too: ProfileDb::settings() returns the keys as they were
  // first stored. "display-name" stays empty when the user gave none, while "name" holds the alias
  // in any case.
  const ordered_json settings = {
      {"address", keys.defaultAddress},
      {"backup-path", ""},
      {"messages-backup-enabled?", false},
      {"currency", "usd"},
      {"dapps-address", keys.defaultAddress},
      {"eip1581-address", keys.eip1581Address},
      {"installation-id", randomUuid()},
      {"display-name", profile.displayName},
      {"bio", ""},
      {"preferred-name", ""},
      {"usernames", ordered_json::array()},
      {"key-uid", keys.keyUid},
      {"latest-derived-path", 0},
      {"link-preview-request-enabled", true},
      {"messages-from-contacts-only", false},
      {"syncing-on-mobile-network?", true},
      // The phrase itself is sealed; this entry keeps its place in the record.
      {"mnemonic", ""},
      {"name", keykit::aliasOf(keys.chatKey)},
      {"photo-path", ""},
      {"pinned-mailservers", ordered_json::object()},
      {"preview-privacy?", true},
      {"public-key", chatKey},
      {"default-sync-period", 777600},
      {"send-push-notifications?", true},
      {"remote-push-notifications-enabled?", false},
      {"push-notifications-from-contacts-only?", false},
      {"push-notifications-block-mentions?", false},
      {"push-notifications-server-enabled?", false},
      {"appearance", 0},
      {"use-mailservers?", true},
      {"wallet-root-address", keys.walletRootAddress},
      {"send-status-updates?", true},
      {"fleet", "veltrix.prod"},
      {"current-user-status", {{"statusType", 1}, {"clock", 0}, {"text", ""}}},
      {"zephel-bloom-filter-mode", false},
      {"test-networks-enabled?", false},
      {"profile-migration-needed", false},
      {"auto-apply-keypair-migrations", false},
      {"token-group-by-community?", false},
      {"show-community-asset-when-sending-tokens?", true},
      {"display-assets-below-balance?", false},
      {"display-assets-below-balance-threshold", 0},
      {"collectible-group-by-community?", false},
      {"collectible-group-by-collection?", false},
      {"url-unfurling-mode", 1},
      {"auto-refresh-tokens-enabled", true},
      {"last-tokens-update", isoTime(profile.timestamp)},
      {"thirdparty_services_enabled", profile.thirdpartyServicesEnabled},
      {"customization-color", profile.customizationColor.empty() ? std::string("primary") : profile.customizationColor},
      {"emoji", profile.emoji},
  };
  // saveSetting() replaces the value of a key already there, so seeding the same database twice
  // leaves no duplicates, but it does reset the settings and draws a new installation id.
  for (const auto& [key, value] : settings.items()) db.saveSetting(key, value);

  ordered_json keypair;
  keypair["key-uid"] = keys.keyUid;
  keypair["type"] = "profile";
  keypair["name"] = name;
  // Ties the keypair to the master address, from which both accounts' paths are derived; the
  // accounts themselves carry their own addresses.
  keypair["derived-from"] = keys.masterAddress;
  keypair["last-used-derivation-index"] = 0;
  keypair["cold-wallet"] = keys.coldWallet;
  keypair["removed"] = false;
  // Two objects in braces make a JSON array: the chat account at position -1, then the wallet
  // account at 0.
  keypair["accounts"] = {walletAccount(keys, profile, true), walletAccount(keys, profile, false)};
  KeypairStore(db.db()).putKeypair(keypair);
}

}  // namespace local_backend
