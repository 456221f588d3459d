// The add-account popup's ten steps on the popup state base, and the factory the
// transitions use. From Main the secondary button leads to choosing a new keypair's
// kind: a phrase to import (primary), a private key to import (secondary) or a new
// phrase (tertiary) walked through its six steps. Each way ends in a fresh Main with
// the new keypair as the selected origin; Main's primary button finishes the popup.
#pragma once

#include "core/log/popup_state_types.h"
#include "modules/popup_state/state.h"

namespace add_account {

class AccessInterface;

using popup_states::AddAccountStateType;
using State = popup_state::State<AddAccountStateType, AccessInterface>;
using StatePtr = State::Ptr;

// Primary finishes the popup (edit, authentication or store); secondary chooses a new
// keypair.
class MainState : public State {
 public:
  explicit MainState(StatePtr backState = nullptr);
  void runPrimaryCommand(AccessInterface& module) override;
  StatePtr nextSecondaryState(AccessInterface& module) override;
};

class SelectMasterKeyState : public State {
 public:
  explicit SelectMasterKeyState(StatePtr backState);
  StatePtr nextPrimaryState(AccessInterface& module) override;
  StatePtr nextSecondaryState(AccessInterface& module) override;
  StatePtr nextTertiaryState(AccessInterface& module) override;
};

// The entered phrase's keypair becomes the origin of a fresh Main.
class EnterSeedPhraseState : public State {
 public:
  explicit EnterSeedPhraseState(StatePtr backState);
  void runPrimaryCommand(AccessInterface& module) override;
  StatePtr nextPrimaryState(AccessInterface& module) override;
};

class EnterPrivateKeyState : public State {
 public:
  explicit EnterPrivateKeyState(StatePtr backState);
  void runPrimaryCommand(AccessInterface& module) override;
  StatePtr nextPrimaryState(AccessInterface& module) override;
};

// Primary makes a new phrase, anew each time; without one the popup closes.
class ConfirmAddingNewMasterKeyState : public State {
 public:
  explicit ConfirmAddingNewMasterKeyState(StatePtr backState);
  void runPrimaryCommand(AccessInterface& module) override;
  StatePtr nextPrimaryState(AccessInterface& module) override;
};

class DisplaySeedPhraseState : public State {
 public:
  explicit DisplaySeedPhraseState(StatePtr backState);
  StatePtr nextPrimaryState(AccessInterface& module) override;
};

class EnterSeedPhraseWord1State : public State {
 public:
  explicit EnterSeedPhraseWord1State(StatePtr backState);
  StatePtr nextPrimaryState(AccessInterface& module) override;
};

class EnterSeedPhraseWord2State : public State {
 public:
  explicit EnterSeedPhraseWord2State(StatePtr backState);
  StatePtr nextPrimaryState(AccessInterface& module) override;
};

class ConfirmSeedPhraseBackupState : public State {
 public:
  explicit ConfirmSeedPhraseBackupState(StatePtr backState);
  StatePtr nextPrimaryState(AccessInterface& module) override;
};

// The new phrase's keypair, under the name typed here, becomes the origin of a fresh Main.
class EnterKeypairNameState : public State {
 public:
  explicit EnterKeypairNameState(StatePtr backState);
  void runPrimaryCommand(AccessInterface& module) override;
  StatePtr nextPrimaryState(AccessInterface& module) override;
};

// EnterKeypairName, DisplaySeedPhrase, ConfirmAddingNewMasterKey and
// ConfirmSeedPhraseBackup by their type; none for any other.
StatePtr createAddAccountState(AddAccountStateType type, StatePtr backState);

}  // namespace add_account
