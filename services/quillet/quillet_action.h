// The card library's actions, numbered as the library numbers them (there is no
// 0). A request's method is "quillet." followed by the action's text.
#pragma once

#include <string_view>

namespace quillet {

enum class QuilletAction : int {
  Stop = 1,
  GenerateMnemonic,
  LoadMnemonic,
  Authorize,
  Initialize,
  ExportRecoverKeys,
  ExportLoginKeys,
  FactoryReset,
  GetMetadata,
  StoreMetadata,
  CancelCurrentOperation,
  ExportPublicKey,
  ExportExtendedPublicKey,
  Login,
  Recover,
  ChangeQuilletPIN,
  ChangeQuilletPUK,
  UnblockUsingPUK,
  GetQuilletMetadata,
  StoreQuilletMetadata,
  Sign,
  FactoryResetQuillet,
  Load,
};

// The action's text ("Login"); "" for a number outside 1 to 23.
std::string_view quilletActionText(QuilletAction action);

}  // namespace quillet
