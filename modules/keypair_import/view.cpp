/*
 * Stands between QML and the module: slots pass user input to the delegate, and the module's
 * setters store results here and signal them. The step wrapper, the selected keypair and the
 * address are created once with the view and handed out as fixed variants, with later changes
 * written into them. Only the keypair model is made later, when its first rows arrive. Slots that
 * need the delegate check it first, as it can be taken away while QML still holds the view.
 */
#include "modules/keypair_import/view.h"

#include <QJSEngine>

#include "modules/keypair_import/io_interface.h"
#include "modules/shared_models/key_pair_model.h"
#include "qml_bridge/set_if_changed.h"

namespace keypair_import {

namespace {

// The view owns these objects through its smart pointers. Without explicit C++ ownership the QML
// engine may claim a parentless object returned from a slot and delete it during garbage
// collection, leaving the view with a dangling pointer.
QVariant variantOf(QObject* object) {
  QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
  return QVariant::fromValue(object);
}

}  // namespace

// Each variant is built from the pointer declared just before it in the class. Members are
// initialised in declaration order, so moving a variant above its object in the header would make
// it read a pointer that is not yet set.
View::View(AccessInterface* delegate, QObject* parent)
    : BridgeObject(parent),
      m_delegate(delegate),
      m_currentState(std::make_unique<StateWrapper>()),
      m_currentStateVariant(variantOf(m_currentState.get())),
      m_selectedKeypair(shared_models::newEmptyKeyPairItem()),
      m_selectedKeypairVariant(variantOf(m_selectedKeypair.get())),
      m_privateKeyAccAddress(shared_models::newDerivedAddressItem()),
      m_privateKeyAccAddressVariant(variantOf(m_privateKeyAccAddress.get())) {
  // Delivery is queued, so the delegate may have been cleared between the click and the handler;
  // the handlers therefore test it when they run.
  popup_state::connectActionsQueued<View>(*m_currentState, *this,
                                          {.back = &View::onBackActionClicked,
                                           .cancel = &View::onCancelActionClicked,
                                           .primary = &View::onPrimaryActionClicked,
                                           .secondary = &View::onSecondaryActionClicked});
}

// The variants hold bare pointers and own nothing. They are emptied here while the objects they
// point to still exist.
View::~View() {
  m_currentStateVariant = QVariant();
  m_keypairModelVariant = QVariant();
  m_selectedKeypairVariant = QVariant();
  m_privateKeyAccAddressVariant = QVariant();
}

// Only the state inside the wrapper is swapped. The wrapper itself stays, which is what lets the
// currentState property be CONSTANT.
void View::setCurrentState(StatePtr state) { m_currentState->setState(std::move(state)); }
StatePtr View::currentState() const { return m_currentState->state(); }

// The variant is made once, together with the model. Later calls refill the same model, so a
// reference QML already holds remains valid for as long as the view lives.
void View::setKeypairModelItems(const std::vector<shared_models::KeyPairItemPtr>& items) {
  if (!m_keypairModel) {
    m_keypairModel = std::make_unique<shared_models::KeyPairModel>();
    m_keypairModelVariant = variantOf(m_keypairModel.get());
  }
  m_keypairModel->setItems(items);
  emit keypairModelChanged();
}

shared_models::KeyPairItemPtr View::findKeypairByKeyUid(const QString& keyUid) const {
  return m_keypairModel ? m_keypairModel->findItemByKeyUid(keyUid) : nullptr;
}

// Copies values into the existing item rather than replacing the pointer. As selectedKeypair is a
// CONSTANT property, the view has no signal for this, and QML learns of the change only from the
// item's own signals.
void View::setSelectedKeypairItem(const shared_models::KeyPairItem& item) { m_selectedKeypair->setItem(item); }

void View::setPrivateKeyAccAddress(const shared_models::DerivedAddressItem& address) {
  m_privateKeyAccAddress->setItem(address);
  emit privateKeyAccAddressChanged();
}

void View::setEnteredPrivateKeyMatchTheKeypair(bool matches) {
  m_enteredPrivateKeyMatchTheKeypair = matches;
  emit enteredPrivateKeyMatchTheKeypairChanged();
}

void View::setConnectionStringError(const QString& error) {
  m_connectionStringError = error;
  emit connectionStringErrorChanged();
}

void View::setImportError(const QString& error) {
  bridge::setIfChanged(*this, m_importError, error, &View::importErrorChanged);
}

void View::onBackActionClicked() {
  BRIDGE_SLOT {
    if (m_delegate) m_delegate->onBackActionClicked();
  };
}
void View::onCancelActionClicked() {
  BRIDGE_SLOT {
    if (m_delegate) m_delegate->onCancelActionClicked();
  };
}
void View::onPrimaryActionClicked() {
  BRIDGE_SLOT {
    if (m_delegate) m_delegate->onPrimaryActionClicked();
  };
}
void View::onSecondaryActionClicked() {
  BRIDGE_SLOT {
    if (m_delegate) m_delegate->onSecondaryActionClicked();
  };
}

QVariant View::getCurrentState() const {
  BRIDGE_SLOT -> QVariant { return m_currentStateVariant; };
}

void View::authenticationCompleted(const QString& password, const QString&, const QString&) {
  BRIDGE_SLOT {
    if (m_delegate) m_delegate->onUserAuthenticated(password);
  };
}

QVariant View::getSelectedKeypairAsVariant() const {
  BRIDGE_SLOT -> QVariant { return m_selectedKeypairVariant; };
}

// Does not touch the selected item itself; that changes when setSelectedKeypairItem is called.
void View::setSelectedKeyPair(const QString& keyUid) {
  BRIDGE_SLOT {
    if (m_delegate) m_delegate->setSelectedKeyPairByKeyUid(keyUid);
  };
}

QVariant View::getPrivateKeyAccAddressVariant() const {
  BRIDGE_SLOT -> QVariant { return m_privateKeyAccAddressVariant; };
}

// The entered key is passed on without being stored, and the same goes for the seed phrase and the
// password. Of what the user enters, the view keeps only the connection string.
void View::changePrivateKey(const QString& privateKey) {
  BRIDGE_SLOT {
    if (m_delegate) m_delegate->changePrivateKey(privateKey);
  };
}

void View::changeSeedPhrase(const QString& seedPhrase) {
  BRIDGE_SLOT {
    if (m_delegate) m_delegate->changeSeedPhrase(seedPhrase);
  };
}

bool View::validSeedPhrase(const QString& seedPhrase) {
  BRIDGE_SLOT { return m_delegate && m_delegate->validSeedPhrase(seedPhrase); };
}

bool View::getEnteredPrivateKeyMatchTheKeypair() const {
  BRIDGE_SLOT { return m_enteredPrivateKeyMatchTheKeypair; };
}

QVariant View::getKeypairModel() const {
  BRIDGE_SLOT -> QVariant { return m_keypairModel ? m_keypairModelVariant : QVariant(); };
}

QString View::getConnectionString() const {
  BRIDGE_SLOT { return m_connectionString; };
}

// Leaves m_connectionStringError as it was, so a caller that wants the old error gone along with
// the old string has to set both.
void View::setConnectionString(const QString& connectionScreen) {
  BRIDGE_SLOT {
    m_connectionString = connectionScreen;
    emit connectionStringChanged();
  };
}

QString View::getImportError() const {
  BRIDGE_SLOT { return m_importError; };
}

QString View::getConnectionStringError() const {
  BRIDGE_SLOT { return m_connectionStringError; };
}

void View::generateConnectionStringForExporting() {
  BRIDGE_SLOT {
    if (m_delegate) m_delegate->generateConnectionStringForExporting();
  };
}

QString View::validateConnectionString(const QString& connectionString) {
  BRIDGE_SLOT { return m_delegate ? m_delegate->validateConnectionString(connectionString) : QString(); };
}

}  // namespace keypair_import
