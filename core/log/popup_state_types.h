// The states of the add-account and keypair-import popups. Kept with the log
// writers until those modules exist; move each beside its module then.
#pragma once

#include <cstdint>
#include <string>

#include "core/utils/enum_text.h"

namespace popup_states {

// A step of the add-account popup.
enum class AddAccountStateType : int {
  NoState = 0,
  Main = 1,
  SelectMasterKey = 2,
  EnterSeedPhrase = 3,
  EnterSeedPhraseWord1 = 4,
  EnterSeedPhraseWord2 = 5,
  EnterPrivateKey = 6,
  EnterKeypairName = 7,
  DisplaySeedPhrase = 8,
  ConfirmAddingNewMasterKey = 9,
  ConfirmSeedPhraseBackup = 10,
};

}  // namespace popup_states

template <>
struct EnumTexts<popup_states::AddAccountStateType> {
  static constexpr std::string_view kName = "AddAccountStateType";
  static constexpr std::array<std::string_view, 11> kTexts{"NoState",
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
};

namespace popup_states {

// Log property text: the value's name, "" for a number outside the enum.
inline std::string logValueText(AddAccountStateType value) { return logTextOrEmpty(value); }

// A step of the keypair-import popup.
enum class KeypairImportStateType : int {
  NoState = 0,
  SelectKeypair = 1,
  SelectImportMethod = 2,
  ExportKeypair = 3,
  ImportQr = 4,
  ImportSeedPhrase = 5,
  ImportPrivateKey = 6,
  DisplayInstructions = 7,
};

}  // namespace popup_states

template <>
struct EnumTexts<popup_states::KeypairImportStateType> {
  static constexpr std::string_view kName = "KeypairImportStateType";
  static constexpr std::array<std::string_view, 8> kTexts{
      "NoState",  "SelectKeypair",    "SelectImportMethod", "ExportKeypair",
      "ImportQr", "ImportSeedPhrase", "ImportPrivateKey",   "DisplayInstructions"};
};

namespace popup_states {

// Log property text: the value's name, "" for a number outside the enum.
inline std::string logValueText(KeypairImportStateType value) { return logTextOrEmpty(value); }

}  // namespace popup_states
