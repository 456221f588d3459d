/*
 * Gives each step of the popup its commands, which act on the controller, and its transitions,
 * which return the step to show next. A transition passes the current step along as the new one's
 * back state, so the way back is a chain built up as the user advances. Null from a transition
 * means it names no next step.
 */
#include "modules/keypair_import/states.h"

#include "core/log/log.h"
#include "modules/keypair_import/controller.h"

namespace keypair_import {

using Type = KeypairImportStateType;

SelectKeypairState::SelectKeypairState(StatePtr backState) : State(Type::SelectKeypair, std::move(backState)) {}
void SelectKeypairState::runBackCommand(Controller& controller) { controller.clearSelectedKeypair(); }
// The back chain depends on the route taken. Going on from here by primary twice gives ImportQr
// with SelectImportMethod behind it and this step behind that; going by secondary gives ImportQr
// with this step directly behind it.
StatePtr SelectKeypairState::nextPrimaryState(Controller&) {
  return createKeypairImportState(Type::SelectImportMethod, self());
}
StatePtr SelectKeypairState::nextSecondaryState(Controller&) { return createKeypairImportState(Type::ImportQr, self()); }

SelectImportMethodState::SelectImportMethodState(StatePtr backState)
    : State(Type::SelectImportMethod, std::move(backState)) {}
void SelectImportMethodState::runBackCommand(Controller& controller) { controller.clearSelectedKeypair(); }
StatePtr SelectImportMethodState::nextPrimaryState(Controller&) {
  return createKeypairImportState(Type::ImportQr, self());
}
// The branch reads the pair type of the keypair selected at this moment, so the selection has to
// be in place before this runs. A type that is neither a seed nor a private key import is logged
// and yields null, so no step is offered for it.
StatePtr SelectImportMethodState::nextSecondaryState(Controller& controller) {
  const qlonglong pairType = controller.getSelectedKeypair().getPairType();
  if (pairType == shared_models::SeedImport) return std::make_shared<ImportSeedPhraseState>(self());
  if (pairType == shared_models::PrivateKeyImport) return std::make_shared<ImportPrivateKeyState>(self());
  constexpr vlog::Logger kFactoryLog("keypair-import-module-state-factory");
  kFactoryLog.error("ki_unsupported keypair type", {{"module", "select_import_method_state"}});
  return nullptr;
}

ExportKeypairState::ExportKeypairState(StatePtr backState) : State(Type::ExportKeypair, std::move(backState)) {}
void ExportKeypairState::runPrimaryCommand(Controller& controller) { controller.closeKeypairImportPopup(); }
void ExportKeypairState::runSecondaryCommand(Controller& controller) { controller.onAuthenticationRequest(); }

ImportQrState::ImportQrState(StatePtr backState) : State(Type::ImportQr, std::move(backState)) {}
void ImportQrState::runBackCommand(Controller& controller) { controller.setConnectionString(QString()); }
void ImportQrState::runSecondaryCommand(Controller& controller) { controller.setConnectionString(QString()); }
// Asks for authentication from within the transition and returns null, because moving on has to
// wait for the password. The seed phrase and private key steps make the same request from their
// primary command instead.
StatePtr ImportQrState::nextPrimaryState(Controller& controller) {
  controller.onAuthenticationRequest();
  return nullptr;
}
StatePtr ImportQrState::nextSecondaryState(Controller&) { return std::make_shared<DisplayInstructionsState>(self()); }

ImportSeedPhraseState::ImportSeedPhraseState(StatePtr backState)
    : State(Type::ImportSeedPhrase, std::move(backState)) {}
void ImportSeedPhraseState::runPrimaryCommand(Controller& controller) { controller.onAuthenticationRequest(); }

ImportPrivateKeyState::ImportPrivateKeyState(StatePtr backState)
    : State(Type::ImportPrivateKey, std::move(backState)) {}
void ImportPrivateKeyState::runPrimaryCommand(Controller& controller) { controller.onAuthenticationRequest(); }

// Overrides no command and no transition, so all it carries is its type and the step it was opened
// from.
DisplayInstructionsState::DisplayInstructionsState(StatePtr backState)
    : State(Type::DisplayInstructions, std::move(backState)) {}

// Covers only the types its callers pass. Asking it for ImportSeedPhrase, for example, would give
// a SelectImportMethod step, which is why the seed phrase, private key and instructions steps are
// constructed directly where they are needed.
StatePtr createKeypairImportState(KeypairImportStateType type, StatePtr backState) {
  if (type == Type::ExportKeypair) return std::make_shared<ExportKeypairState>(std::move(backState));
  if (type == Type::ImportQr) return std::make_shared<ImportQrState>(std::move(backState));
  return std::make_shared<SelectImportMethodState>(std::move(backState));
}

}  // namespace keypair_import
