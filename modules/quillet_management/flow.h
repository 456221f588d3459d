// The kind of card flow the management module is running, and its name for log lines.
#pragma once

#include <cstdint>
#include <string>

namespace quillet_management {

enum class Flow : std::uint8_t {
  ImportingKeyPair = 0,
  MigratingNonProfileKeypairToQuillet,
  MigratingProfileKeypairToQuillet,
  MigratingProfileKeypairUsingExistingQuillet,
  AddingKeyPairFromQuillet,
  StoppingQuilletForKeyPair,
  StoppingQuilletForProfileKeyPair,
  ChangingQuilletPIN,
  ChangingQuilletPUK,
  RenamingQuillet,
  UnblockingQuillet,
  UnblockingQuilletWithRecoveryPhrase,
  AsyncLogin,
};

// The enumerator's name; "" outside the thirteen values.
std::string flowText(Flow flow);

}  // namespace quillet_management
