// What the card library reports of a card and the keys it exports: the status of
// one status change (with its parsed state and the number the screens show), the
// card's PIN and PUK counters and metadata, and the exported login keys. Every
// reader takes any JSON value and never fails: what is missing or of another kind
// stays empty. Exported private keys are secrets: never logged.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/events/args.h"
#include "core/events/event.h"

namespace records::quillet {

// The reader and card state, 0 "unknown-reader-state" to 18 "cancelled".
using QuilletState = std::uint8_t;
// Its text; "" outside the table.
std::string quilletStateText(QuilletState state);
// The text with "0x" in front, unless it is empty or already starts with it.
std::string withHexPrefix(const std::string& text);
// The number the screens show for a state (0 for the states without one).
std::uint8_t quilletUiState(QuilletState state);

struct QuilletInfoDto {
  bool initialized = false;
  std::string instanceUID;
  std::string version;
  std::int64_t availableSlots = 0;
  std::string keyUID;  // "0x"-prefixed when not empty
};

struct QuilletCardStatusDto {
  std::int64_t remainingAttemptsPIN = 0;
  std::int64_t remainingAttemptsPUK = 0;
  bool keyInitialized = false;
  std::string path;
};

struct QuilletWalletDto {
  std::string path;
  std::string address;
  std::string publicKey;
};

struct QuilletMetadataDto {
  std::string name;
  std::vector<QuilletWalletDto> wallets;
};

struct QuilletStatusDto {
  QuilletState state = 0;
  std::uint8_t uiState = 0;
  QuilletInfoDto quilletInfo;
  QuilletCardStatusDto quilletStatus;
  QuilletMetadataDto metadata;
};

struct QuilletKeyDto {
  std::string address;
  std::string publicKey;
  std::string privateKey;
};

struct QuilletExtendedKeyDto {
  std::string address;
  std::string publicKey;
  std::string chainCode;
  std::string xpub;
};

struct QuilletExportedKeysDto {
  QuilletKeyDto eip1581Key;
  QuilletKeyDto encryptionKey;
  QuilletKeyDto masterKey;
  QuilletKeyDto walletKey;
  QuilletKeyDto walletRootKey;
  QuilletKeyDto whisperKey;
  std::string masterKeyAddress;
  QuilletExtendedKeyDto extendedPublicKey;
};

QuilletCardStatusDto toQuilletCardStatusDto(const nlohmann::ordered_json& value);
QuilletMetadataDto toQuilletMetadataDto(const nlohmann::ordered_json& value);
QuilletKeyDto toQuilletKeyDto(const nlohmann::ordered_json& value);
QuilletExtendedKeyDto toQuilletExtendedKeyDto(const nlohmann::ordered_json& value);
QuilletExportedKeysDto toQuilletExportedKeysDto(const nlohmann::ordered_json& value);
// The event of a "status-changed" signal; a state text outside the table reads as 0.
QuilletStatusDto toQuilletStatusDto(const nlohmann::ordered_json& event);
// The card's metadata accounts as the card screens read them: a JSON array of
// {"path","address","publicKey"}, "[]" without accounts.
std::string metadataWalletAccountsJson(const std::vector<QuilletWalletDto>& wallets);

struct QuilletStatusArgs : Args {
  QuilletStatusDto status;
};

inline constexpr Event<QuilletStatusArgs> kQuilletStateUpdatedEvent{"quilletStateUpdated"};

}  // namespace records::quillet
