// What the card service's operations report: one record per kind of result, each
// with the error text (empty on success) and, on success only, what the card said.
// The event names are the ones the card screens and the onboarding follow.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/events/args.h"
#include "core/events/event.h"
#include "records/quillet/quillet_records.h"

namespace records::quillet {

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

inline constexpr Event<QuilletMetadataArgs> kQuilletGetQuilletMetadataFinishedEvent{
    "quilletGetQuilletMetadataFinished"};
inline constexpr Event<QuilletArgs> kQuilletFactoryResetQuilletFinishedEvent{"quilletFactoryResetQuilletFinished"};
inline constexpr Event<QuilletKeysArgs> kQuilletLoadFinishedEvent{"quilletLoadFinished"};
inline constexpr Event<QuilletKeysArgs> kQuilletLoginFinishedEvent{"quilletLoginFinished"};
inline constexpr Event<QuilletArgs> kQuilletChangePinFinishedEvent{"quilletChangePinFinished"};
inline constexpr Event<QuilletArgs> kQuilletChangePukFinishedEvent{"quilletChangePukFinished"};
inline constexpr Event<QuilletArgs> kQuilletStoreQuilletMetadataFinishedEvent{"quilletStoreQuilletMetadataFinished"};
inline constexpr Event<QuilletArgs> kQuilletUnblockFinishedEvent{"quilletUnblockFinished"};
inline constexpr Event<QuilletKeysArgs> kQuilletRecoverFinishedEvent{"quilletRecoverFinished"};
inline constexpr Event<QuilletExtendedPublicKeyArgs> kQuilletExportExtendedPublicKeysFinishedEvent{
    "quilletExportExtendedPublicKeysFinished"};
inline constexpr Event<QuilletPublicKeysArgs> kQuilletExportPublicKeysFinishedEvent{"quilletExportPublicKeysFinished"};
inline constexpr Event<QuilletSignatureArgs> kQuilletSignFinishedEvent{"quilletSignFinished"};

}  // namespace records::quillet
