/*
 * Answers the wrapper's two properties through the virtual functions of the derived holder and
 * turns each button slot into its signal. Nothing here changes the state.
 */
#include "modules/popup_state/state_wrapper.h"

namespace popup_state {

StateWrapper::StateWrapper(QObject* parent) : BridgeObject(parent) {}
StateWrapper::~StateWrapper() = default;

// The holdsState test must come first, because StateWrapperOf dereferences its state pointer to
// get the text; the same holds for the back state below.
QString StateWrapper::getStateType() const {
  BRIDGE_SLOT { return holdsState() ? currentStateTypeText() : QStringLiteral("NoState"); };
}

bool StateWrapper::getDisplayBackButton() const {
  BRIDGE_SLOT { return holdsState() && currentHasBackState(); };
}

void StateWrapper::doBackAction() {
  BRIDGE_SLOT { emit backActionClicked(); };
}
void StateWrapper::doCancelAction() {
  BRIDGE_SLOT { emit cancelActionClicked(); };
}
void StateWrapper::doPrimaryAction() {
  BRIDGE_SLOT { emit primaryActionClicked(); };
}
void StateWrapper::doSecondaryAction() {
  BRIDGE_SLOT { emit secondaryActionClicked(); };
}
void StateWrapper::doTertiaryAction() {
  BRIDGE_SLOT { emit tertiaryActionClicked(); };
}
void StateWrapper::doQuaternaryAction() {
  BRIDGE_SLOT { emit quaternaryActionClicked(); };
}

}  // namespace popup_state
