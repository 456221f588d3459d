/*
 * Moves the popup from step to step and hands the actual work to the module. A transition builds a
 * new state that takes the current one as its back state, so the steps walked form a chain leading
 * back to Main. The commands only call the module and leave the choice of the next state to the
 * transition methods. The steps that end by adding a keypair return a Main built without a back
 * state, which drops that chain.
 */
#include "modules/wallet_section/add_account_popup/states.h"

#include <memory>

#include "modules/wallet_section/add_account_popup/io_interface.h"

namespace add_account {

using Type = AddAccountStateType;

MainState::MainState(StatePtr backState) : State(Type::Main, std::move(backState)) {}
void MainState::runPrimaryCommand(AccessInterface& module) { module.finalizeAction(); }
// The new state points back to this one while nothing is stored here, so links run only backwards
// and each call builds a fresh successor.
StatePtr MainState::nextSecondaryState(AccessInterface&) { return std::make_shared<SelectMasterKeyState>(self()); }

SelectMasterKeyState::SelectMasterKeyState(StatePtr backState) : State(Type::SelectMasterKey, std::move(backState)) {}
StatePtr SelectMasterKeyState::nextPrimaryState(AccessInterface&) {
  return std::make_shared<EnterSeedPhraseState>(self());
}
StatePtr SelectMasterKeyState::nextSecondaryState(AccessInterface&) {
  return std::make_shared<EnterPrivateKeyState>(self());
}
// Goes through the factory, which needs a case for the type asked for; without one the transition
// would yield null.
StatePtr SelectMasterKeyState::nextTertiaryState(AccessInterface&) {
  return createAddAccountState(Type::ConfirmAddingNewMasterKey, self());
}

EnterSeedPhraseState::EnterSeedPhraseState(StatePtr backState) : State(Type::EnterSeedPhrase, std::move(backState)) {}
void EnterSeedPhraseState::runPrimaryCommand(AccessInterface& module) {
  module.buildNewSeedPhraseKeypairAndAddItToOrigin();
}
// With no back state given, the new Main cannot lead back into the phrase entry just completed.
StatePtr EnterSeedPhraseState::nextPrimaryState(AccessInterface&) { return std::make_shared<MainState>(); }

EnterPrivateKeyState::EnterPrivateKeyState(StatePtr backState) : State(Type::EnterPrivateKey, std::move(backState)) {}
void EnterPrivateKeyState::runPrimaryCommand(AccessInterface& module) {
  module.buildNewPrivateKeyKeypairAndAddItToOrigin();
}
StatePtr EnterPrivateKeyState::nextPrimaryState(AccessInterface&) { return std::make_shared<MainState>(); }

ConfirmAddingNewMasterKeyState::ConfirmAddingNewMasterKeyState(StatePtr backState)
    : State(Type::ConfirmAddingNewMasterKey, std::move(backState)) {}
void ConfirmAddingNewMasterKeyState::runPrimaryCommand(AccessInterface& module) { module.createNewMasterKey(); }
StatePtr ConfirmAddingNewMasterKeyState::nextPrimaryState(AccessInterface&) {
  return createAddAccountState(Type::DisplaySeedPhrase, self());
}

DisplaySeedPhraseState::DisplaySeedPhraseState(StatePtr backState)
    : State(Type::DisplaySeedPhrase, std::move(backState)) {}
// From here to the backup confirmation the steps override only their transition, so they ask
// nothing of the module themselves.
StatePtr DisplaySeedPhraseState::nextPrimaryState(AccessInterface&) {
  return std::make_shared<EnterSeedPhraseWord1State>(self());
}

EnterSeedPhraseWord1State::EnterSeedPhraseWord1State(StatePtr backState)
    : State(Type::EnterSeedPhraseWord1, std::move(backState)) {}
StatePtr EnterSeedPhraseWord1State::nextPrimaryState(AccessInterface&) {
  return std::make_shared<EnterSeedPhraseWord2State>(self());
}

EnterSeedPhraseWord2State::EnterSeedPhraseWord2State(StatePtr backState)
    : State(Type::EnterSeedPhraseWord2, std::move(backState)) {}
StatePtr EnterSeedPhraseWord2State::nextPrimaryState(AccessInterface&) {
  return createAddAccountState(Type::ConfirmSeedPhraseBackup, self());
}

ConfirmSeedPhraseBackupState::ConfirmSeedPhraseBackupState(StatePtr backState)
    : State(Type::ConfirmSeedPhraseBackup, std::move(backState)) {}
StatePtr ConfirmSeedPhraseBackupState::nextPrimaryState(AccessInterface&) {
  return createAddAccountState(Type::EnterKeypairName, self());
}

EnterKeypairNameState::EnterKeypairNameState(StatePtr backState)
    : State(Type::EnterKeypairName, std::move(backState)) {}
// Makes the same module call as the imported phrase, so both ways of getting a phrase join here.
// From a first Main without a back state, seven states lie behind this one: Main, the kind choice,
// the new-key confirmation, the phrase display, two word checks and the backup confirmation.
void EnterKeypairNameState::runPrimaryCommand(AccessInterface& module) {
  module.buildNewSeedPhraseKeypairAndAddItToOrigin();
}
StatePtr EnterKeypairNameState::nextPrimaryState(AccessInterface&) { return std::make_shared<MainState>(); }

StatePtr createAddAccountState(AddAccountStateType type, StatePtr backState) {
  switch (type) {
    case Type::EnterKeypairName: return std::make_shared<EnterKeypairNameState>(std::move(backState));
    case Type::DisplaySeedPhrase: return std::make_shared<DisplaySeedPhraseState>(std::move(backState));
    case Type::ConfirmAddingNewMasterKey:
      return std::make_shared<ConfirmAddingNewMasterKeyState>(std::move(backState));
    case Type::ConfirmSeedPhraseBackup: return std::make_shared<ConfirmSeedPhraseBackupState>(std::move(backState));
    // Types such as Main or EnterSeedPhrase are built directly by their callers and give null
    // here.
    default: return nullptr;
  }
}

}  // namespace add_account
