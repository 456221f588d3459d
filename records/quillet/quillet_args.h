// What the card service's operations report: one record per kind of result, each
// with the error text (empty on success) and, on success only, what the card said.
// The event names are the ones the card screens and the onboarding follow.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/events/args.h"
#include "records/quillet/quillet_records.h"

namespace records::quillet {

inline constexpr const char* kQuilletGetQuilletMetadataFinishedEvent = "quilletGetQuilletMetadataFinished";
inline constexpr const char* kQuilletFactoryResetQuilletFinishedEvent = "quilletFactoryResetQuilletFinished";
inline constexpr const char* kQuilletLoadFinishedEvent = "quilletLoadFinished";
inline constexpr const char* kQuilletLoginFinishedEvent = "quilletLoginFinished";
inline constexpr const char* kQuilletChangePinFinishedEvent = "quilletChangePinFinished";
inline constexpr const char* kQuilletChangePukFinishedEvent = "quilletChangePukFinished";
inline constexpr const char* kQuilletStoreQuilletMetadataFinishedEvent = "quilletStoreQuilletMetadataFinished";
inline constexpr const char* kQuilletUnblockFinishedEvent = "quilletUnblockFinished";
inline constexpr const char* kQuilletRecoverFinishedEvent = "quilletRecoverFinished";
inline constexpr const char* kQuilletExportExtendedPublicKeysFinishedEvent = "quilletExportExtendedPublicKeysFinished";
inline constexpr const char* kQuilletExportPublicKeysFinishedEvent = "quilletExportPublicKeysFinished";
inline constexpr const char* kQuilletSignFinishedEvent = "quilletSignFinished";

// A card operation that reports only whether it worked.
struct QuilletArgs : Args {
  std::string error;
};

struct QuilletMetadataArgs : QuilletArgs {
  QuilletMetadataDto metadata;
};

// Login, load and recover: the keys the card exported (private keys among them:
// never logged).
struct QuilletKeysArgs : QuilletArgs {
  QuilletExportedKeysDto keys;
};

struct QuilletExtendedPublicKeyArgs : QuilletArgs {
  QuilletExtendedKeyDto extendedPublicKey;
  std::string masterKeyAddress;
};

struct QuilletPublicKeysArgs : QuilletArgs {
  std::string masterKeyAddress;
  std::vector<QuilletKeyDto> exportedKeys;
};

struct QuilletSignatureArgs : QuilletArgs {
  std::string r;
  std::string s;
  std::int64_t v = 0;
};

// The names the card screens use for the same records.
using QuilletErrorArgs = QuilletArgs;
using QuilletExportedKeysArgs = QuilletKeysArgs;
using QuilletExtendedKeyArgs = QuilletExtendedPublicKeyArgs;
using QuilletSignArgs = QuilletSignatureArgs;

}  // namespace records::quillet
