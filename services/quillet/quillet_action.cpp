/*
 * Turns an action's number into its text by position, so the table must keep the enum's order.
 */
#include "services/quillet/quillet_action.h"

#include <array>

namespace quillet {

std::string_view quilletActionText(QuilletAction action) {
  static constexpr std::array<std::string_view, 23> kTexts = {
      "Stop", "GenerateMnemonic", "LoadMnemonic", "Authorize", "Initialize", "ExportRecoverKeys",
      "ExportLoginKeys", "FactoryReset", "GetMetadata", "StoreMetadata", "CancelCurrentOperation",
      "ExportPublicKey", "ExportExtendedPublicKey", "Login", "Recover", "ChangeQuilletPIN", "ChangeQuilletPUK",
      "UnblockUsingPUK", "GetQuilletMetadata", "StoreQuilletMetadata", "Sign", "FactoryResetQuillet", "Load"};
  // Login is 14 and reads index 13; 0 gives -1 and 24 gives 23, both outside the table.
  const int index = static_cast<int>(action) - 1;
  return index >= 0 && index < int(kTexts.size()) ? kTexts[std::size_t(index)] : std::string_view();
}

}  // namespace quillet
