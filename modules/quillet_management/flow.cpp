#include "modules/quillet_management/flow.h"

#include <array>

namespace quillet_management {

std::string flowText(Flow flow) {
  static constexpr std::array<const char*, 13> kNames{
      "ImportingKeyPair",
      "MigratingNonProfileKeypairToQuillet",
      "MigratingProfileKeypairToQuillet",
      "MigratingProfileKeypairUsingExistingQuillet",
      "AddingKeyPairFromQuillet",
      "StoppingQuilletForKeyPair",
      "StoppingQuilletForProfileKeyPair",
      "ChangingQuilletPIN",
      "ChangingQuilletPUK",
      "RenamingQuillet",
      "UnblockingQuillet",
      "UnblockingQuilletWithRecoveryPhrase",
      "AsyncLogin",
  };
  const auto index = static_cast<std::size_t>(flow);
  return index < kNames.size() ? kNames[index] : "";
}

}  // namespace quillet_management
