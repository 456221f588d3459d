// The states of the add-account and keypair-import popups. Kept with the log
// writers until those modules exist; move each beside its module then.
#pragma once

#include <cstdint>
#include <string>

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

// Log property text: the value's name, "" for a number outside the enum.
std::string logValueText(AddAccountStateType value);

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

// Log property text: the value's name, "" for a number outside the enum.
std::string logValueText(KeypairImportStateType value);

}  // namespace popup_states
