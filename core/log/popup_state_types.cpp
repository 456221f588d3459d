/*
 * Gives the states of the two popups their log text, each enum through a name table of its own.
 */
#include "core/log/popup_state_types.h"

#include "core/log/log_text.h"

namespace popup_states {

std::string logValueText(AddAccountStateType value) {
  // Names stand in the order of the enum's numbers, from NoState at 0 to ConfirmSeedPhraseBackup
  // at 10, so a state inserted in the enum needs its name at the same position.
  static constexpr std::string_view kNames[] = {"NoState",
                                                "Main",
                                                "SelectMasterKey",
                                                "EnterSeedPhrase",
                                                "EnterSeedPhraseWord1",
                                                "EnterSeedPhraseWord2",
                                                "EnterPrivateKey",
                                                "EnterKeypairName",
                                                "DisplaySeedPhrase",
                                                "ConfirmAddingNewMasterKey",
                                                "ConfirmSeedPhraseBackup"};
  return std::string(vlog::enumName(static_cast<long long>(value), 0, kNames));
}

std::string logValueText(KeypairImportStateType value) {
  // The order runs along each row, then on to the next: ImportQr opens the second row as number 4,
  // and DisplayInstructions ends it as 7.
  static constexpr std::string_view kNames[] = {
      "NoState",  "SelectKeypair",    "SelectImportMethod", "ExportKeypair",
      "ImportQr", "ImportSeedPhrase", "ImportPrivateKey",   "DisplayInstructions"};
  return std::string(vlog::enumName(static_cast<long long>(value), 0, kNames));
}

}  // namespace popup_states
