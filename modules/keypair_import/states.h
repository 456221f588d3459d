// The keypair import popup's seven steps on the popup state base, and the factory the
// transitions use. Which button leads where is each class's; the module runs them.
#pragma once

#include "core/log/popup_state_types.h"
#include "modules/popup_state/state.h"

namespace keypair_import {

class Controller;

using popup_states::KeypairImportStateType;
using State = popup_state::State<KeypairImportStateType, Controller>;
using StatePtr = State::Ptr;

// Back clears the selected keypair; primary chooses the method, secondary imports by
// connection string.
class SelectKeypairState : public State {
 public:
  explicit SelectKeypairState(StatePtr backState = nullptr);
  void runBackCommand(Controller& controller) override;
  StatePtr nextPrimaryState(Controller& controller) override;
  StatePtr nextSecondaryState(Controller& controller) override;
};

// Back clears the selected keypair; primary imports by connection string, secondary
// enters the keypair's own secret, by its kind.
class SelectImportMethodState : public State {
 public:
  explicit SelectImportMethodState(StatePtr backState = nullptr);
  void runBackCommand(Controller& controller) override;
  StatePtr nextPrimaryState(Controller& controller) override;
  StatePtr nextSecondaryState(Controller& controller) override;
};

// Primary closes the popup, secondary asks for the password to make the string.
class ExportKeypairState : public State {
 public:
  explicit ExportKeypairState(StatePtr backState = nullptr);
  void runPrimaryCommand(Controller& controller) override;
  void runSecondaryCommand(Controller& controller) override;
};

// Back and secondary clear the connection string; primary asks for the password;
// secondary shows the instructions.
class ImportQrState : public State {
 public:
  explicit ImportQrState(StatePtr backState = nullptr);
  void runBackCommand(Controller& controller) override;
  void runSecondaryCommand(Controller& controller) override;
  StatePtr nextPrimaryState(Controller& controller) override;
  StatePtr nextSecondaryState(Controller& controller) override;
};

// Primary asks for the password.
class ImportSeedPhraseState : public State {
 public:
  explicit ImportSeedPhraseState(StatePtr backState = nullptr);
  void runPrimaryCommand(Controller& controller) override;
};

class ImportPrivateKeyState : public State {
 public:
  explicit ImportPrivateKeyState(StatePtr backState = nullptr);
  void runPrimaryCommand(Controller& controller) override;
};

class DisplayInstructionsState : public State {
 public:
  explicit DisplayInstructionsState(StatePtr backState);
};

// ExportKeypair and ImportQr by their type, SelectImportMethod for any other.
StatePtr createKeypairImportState(KeypairImportStateType type, StatePtr backState);

}  // namespace keypair_import
