#include "records/quillet/quillet_records.h"

#include <array>
#include <string_view>
#include <nlohmann/json.hpp>

#include "core/json/json_tree.h"
#include "core/json/plain_text.h"

namespace records::quillet {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::array<const char*, 19> kStateTexts = {
    "unknown-reader-state", "no-pcsc", "internal-error", "no-readers-found", "reader-connection-error",
    "waiting-for-reader", "waiting-for-card", "connecting-card", "connection-error", "not-quillet",
    "pairing-error", "empty-quillet", "no-available-pairing-slots", "blocked-pin", "blocked-puk",
    "factory-resetting", "ready", "authorized", "cancelled"};
// The screens' number of each state, by state.
constexpr std::array<std::uint8_t, 19> kUiStates = {0, 1, 0, 0, 0, 2, 3, 4, 1, 5, 14, 11, 6, 7, 8, 9, 10, 12, 13};

// What a wallet of the metadata list adds to its three texts: keys, quotes, braces, comma.
constexpr std::string_view kWalletFrame = R"({"path":"","address":"","publicKey":""},)";

const Json* member(const Json& object, const char* name) {
  if (!object.is_object()) return nullptr;
  const auto it = object.find(name);
  return it == object.end() ? nullptr : &*it;
}

void readText(const Json& object, const char* name, std::string& into) {
  if (const Json* m = member(object, name); m && m->is_string()) into = m->get<std::string>();
}
void readInteger(const Json& object, const char* name, std::int64_t& into) {
  if (const Json* m = member(object, name); m && m->is_number_integer()) into = m->get<std::int64_t>();
}
void readFlag(const Json& object, const char* name, bool& into) {
  if (const Json* m = member(object, name); m && m->is_boolean()) into = m->get<bool>();
}

// A public key the card gave, with "0x" in front unless it starts with it already: an
// empty one becomes the bare prefix.
std::string publicKeyWithPrefix(const std::string& text) { return text.starts_with("0x") ? text : "0x" + text; }

// The first of the two members that is present, or none.
const Json* firstPresent(const Json& object, const char* first, const char* second) {
  if (const Json* m = member(object, first)) return m;
  return second ? member(object, second) : nullptr;
}

}  // namespace

std::string withHexPrefix(const std::string& text) {
  return text.empty() || text.starts_with("0x") ? text : "0x" + text;
}

std::string quilletStateText(QuilletState state) { return state < kStateTexts.size() ? kStateTexts[state] : ""; }

std::uint8_t quilletUiState(QuilletState state) { return state < kUiStates.size() ? kUiStates[state] : 0; }

QuilletCardStatusDto toQuilletCardStatusDto(const Json& value) {
  QuilletCardStatusDto status;
  readInteger(value, "remainingAttemptsPIN", status.remainingAttemptsPIN);
  readInteger(value, "remainingAttemptsPUK", status.remainingAttemptsPUK);
  readFlag(value, "keyInitialized", status.keyInitialized);
  readText(value, "path", status.path);
  return status;
}

QuilletMetadataDto toQuilletMetadataDto(const Json& value) {
  QuilletMetadataDto metadata;
  readText(value, "name", metadata.name);
  const Json* wallets = member(value, "wallets");
  if (!wallets || !wallets->is_array()) return metadata;
  for (const Json& element : *wallets) {
    QuilletWalletDto wallet;
    readText(element, "path", wallet.path);
    readText(element, "address", wallet.address);
    // The card keeps the key without its prefix; one that has it already keeps it as
    // it is rather than getting a second one.
    if (const Json* key = member(element, "publicKey"); key && key->is_string())
      wallet.publicKey = publicKeyWithPrefix(key->get<std::string>());
    metadata.wallets.push_back(std::move(wallet));
  }
  return metadata;
}

QuilletKeyDto toQuilletKeyDto(const Json& value) {
  QuilletKeyDto key;
  readText(value, "address", key.address);
  readText(value, "privateKey", key.privateKey);
  if (const Json* m = member(value, "publicKey"); m && m->is_string())
    key.publicKey = publicKeyWithPrefix(m->get<std::string>());
  return key;
}

QuilletExtendedKeyDto toQuilletExtendedKeyDto(const Json& value) {
  QuilletExtendedKeyDto key;
  readText(value, "address", key.address);
  readText(value, "publicKey", key.publicKey);
  readText(value, "chainCode", key.chainCode);
  readText(value, "xpub", key.xpub);
  return key;
}

QuilletExportedKeysDto toQuilletExportedKeysDto(const Json& value) {
  QuilletExportedKeysDto keys;
  const auto key = [&value](const char* first, const char* second, QuilletKeyDto& into) {
    if (const Json* m = firstPresent(value, first, second)) into = toQuilletKeyDto(*m);
  };
  key("eip1581", "eip1581Key", keys.eip1581Key);
  key("encryptionPrivateKey", "encryptionKey", keys.encryptionKey);
  key("masterKey", nullptr, keys.masterKey);
  key("walletKey", nullptr, keys.walletKey);
  key("walletRootKey", nullptr, keys.walletRootKey);
  key("whisperPrivateKey", "whisperKey", keys.whisperKey);
  readText(value, "masterKeyAddress", keys.masterKeyAddress);
  if (const Json* m = member(value, "extendedPublicKey")) keys.extendedPublicKey = toQuilletExtendedKeyDto(*m);
  return keys;
}

QuilletStatusDto toQuilletStatusDto(const Json& event) {
  QuilletStatusDto status;
  if (const Json* state = member(event, "state"); state && state->is_string()) {
    for (std::size_t i = 0; i < kStateTexts.size(); ++i) {
      if (state->get<std::string>() != kStateTexts[i]) continue;
      status.state = QuilletState(i);
      status.uiState = kUiStates[i];
      break;
    }
  }
  if (!event.is_object()) return status;
  if (const Json* info = member(event, "quilletInfo")) {
    QuilletInfoDto& out = status.quilletInfo;
    readFlag(*info, "initialized", out.initialized);
    readText(*info, "instanceUID", out.instanceUID);
    readText(*info, "version", out.version);
    readInteger(*info, "availableSlots", out.availableSlots);
    readText(*info, "keyUID", out.keyUID);
    out.keyUID = withHexPrefix(out.keyUID);
  }
  if (const Json* card = member(event, "quilletStatus")) status.quilletStatus = toQuilletCardStatusDto(*card);
  if (const Json* metadata = member(event, "metadata")) status.metadata = toQuilletMetadataDto(*metadata);
  return status;
}

std::string metadataWalletAccountsJson(const std::vector<QuilletWalletDto>& wallets) {
  // Paths, addresses and keys are plain ASCII: such a list is written as it stands, in
  // one text of its exact size. A text that needs escapes or is not ASCII takes the tree.
  std::size_t size = 2;
  bool plain = true;
  for (const auto& wallet : wallets) {
    size += wallet.path.size() + wallet.address.size() + wallet.publicKey.size() + kWalletFrame.size();
    plain = plain && scanPlainText(wallet.path).plain() && scanPlainText(wallet.address).plain() &&
            scanPlainText(wallet.publicKey).plain();
  }
  if (plain) {
    std::string text;
    text.reserve(size);
    text.push_back('[');
    for (const auto& wallet : wallets) {
      if (text.size() > 1) text.push_back(',');
      text.append(R"({"path":")").append(wallet.path);
      text.append(R"(","address":")").append(wallet.address);
      text.append(R"(","publicKey":")").append(wallet.publicKey).append(R"("})");
    }
    text.push_back(']');
    return text;
  }
  Json list = Json::array();
  for (const auto& wallet : wallets)
    list.push_back({{"path", wallet.path}, {"address", wallet.address}, {"publicKey", wallet.publicKey}});
  return records::dumpText(list);
}

}  // namespace records::quillet
