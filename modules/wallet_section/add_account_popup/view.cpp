/*
 * Keeps the popup's values for QML and carries the person's actions the other way. Control runs in
 * a circle: a QML slot or a queued step action calls m_delegate, and whatever comes back arrives
 * through the setters, which store a value and emit the signal that makes QML read the getter
 * again. The step wrapper, the two models and the four single items are created once in the
 * constructor and handed out as plain object pointers, so they are valid for QML only while the
 * view lives. Without a delegate, actions do nothing and questions answer empty, false or zero.
 */
#include "modules/wallet_section/add_account_popup/view.h"

#include <QJSEngine>

#include <utility>

#include "modules/wallet_section/add_account_popup/io_interface.h"
#include "qml_bridge/set_if_changed.h"

namespace add_account {

View::View(QObject* parent)
    : BridgeObject(parent),
      m_stateWrapper(std::make_unique<StateWrapper>()),
      m_originModel(std::make_unique<shared_models::KeyPairModel>()),
      m_selectedOrigin(shared_models::newEmptyKeyPairItem()),
      m_selectedDerivedAddress(shared_models::newDerivedAddressItem()),
      m_privateKeyAccAddress(shared_models::newDerivedAddressItem()),
      m_watchOnlyAccAddress(shared_models::newDerivedAddressItem()),
      m_derivedAddressModel(std::make_unique<shared_models::DerivedAddressModel>()) {
  // The wrapper and the two models get no QObject parent here, and the QML engine may take
  // ownership of a parentless object that a slot returns. Marking them as C++-owned keeps the
  // garbage collector from deleting what the unique_ptrs will delete.
  QJSEngine::setObjectOwnership(m_stateWrapper.get(), QJSEngine::CppOwnership);
  QJSEngine::setObjectOwnership(m_originModel.get(), QJSEngine::CppOwnership);
  QJSEngine::setObjectOwnership(m_derivedAddressModel.get(), QJSEngine::CppOwnership);
  m_stateWrapperVariant = QVariant::fromValue(static_cast<QObject*>(m_stateWrapper.get()));
  // Needs m_stateWrapper to exist already. Because the connections are queued, a handler runs from
  // the event loop, so a module that replaces the step through setCurrentState does not do it
  // while the step's own action is still on the call stack.
  popup_state::connectActionsQueued<View>(*m_stateWrapper, *this,
                                          {.back = &View::onBackActionClicked,
                                           .cancel = &View::onCancelActionClicked,
                                           .primary = &View::onPrimaryActionClicked,
                                           .secondary = &View::onSecondaryActionClicked,
                                           .tertiary = &View::onTertiaryActionClicked,
                                           .quaternary = &View::onQuaternaryActionClicked});
}

// The variant holds a bare pointer to the wrapper. It is emptied in the destructor body, before
// the members, and the wrapper with them, are destroyed.
View::~View() { m_stateWrapperVariant = QVariant(); }

// Gives the same variant on each call, which is what lets the property be CONSTANT: a new step
// changes the wrapper's content, not the object QML holds.
QVariant View::getCurrentState() const {
  BRIDGE_SLOT { return m_stateWrapperVariant; };
}

// A click that arrives while no delegate is set is dropped, here and in the five handlers below.
// The delegate is a bare pointer the view does not own, so it must outlive its use here or be
// reset with setDelegate.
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
void View::onTertiaryActionClicked() {
  BRIDGE_SLOT {
    if (m_delegate) m_delegate->onTertiaryActionClicked();
  };
}
void View::onQuaternaryActionClicked() {
  BRIDGE_SLOT {
    if (m_delegate) m_delegate->onQuaternaryActionClicked();
  };
}

void View::setEditMode(bool editMode) {
  m_editMode = editMode;
  emit editModeChanged();
}

void View::setDisablePopup(bool disable) {
  m_disablePopup = disable;
  emit disablePopupChanged();
}

void View::setOriginModelItems(const std::vector<shared_models::KeyPairItemPtr>& items) {
  m_originModel->setItems(items);
  // The property still yields the same model object; the signal only makes bindings on it evaluate
  // again, after the rows are in place.
  emit originModelChanged();
}

void View::setSelectedOrigin(const shared_models::KeyPairItem& item) { m_selectedOrigin->setItem(item); }

void View::setSelectedDerivedAddress(const shared_models::DerivedAddressItem& item) {
  // Copying into the held item, rather than replacing it, keeps valid the pointer QML already has
  // and the references given out by selectedDerivedAddress(). The signal comes after the copy so
  // that its handlers read the new address.
  m_selectedDerivedAddress->setItem(item);
  emit selectedDerivedAddressChanged();
}

void View::setPrivateKeyAccAddress(const shared_models::DerivedAddressItem& item) {
  m_privateKeyAccAddress->setItem(item);
  emit privateKeyAccAddressChanged();
}

void View::setWatchOnlyAccAddress(const shared_models::DerivedAddressItem& item) {
  m_watchOnlyAccAddress->setItem(item);
  emit watchOnlyAccAddressChanged();
}

// With the path at "m/1", setting "m/1" again emits nothing, while "m/2" is stored and announced.
// A QML field that writes back the value it has just read therefore stops there instead of
// starting another round.
void View::setDerivationPath(const QString& value) {
  BRIDGE_SLOT { bridge::setIfChanged(*this, m_derivationPath, value, &View::derivationPathChanged); };
}
void View::setAccountName(const QString& value) {
  BRIDGE_SLOT { bridge::setIfChanged(*this, m_accountName, value, &View::accountNameChanged); };
}
void View::setSelectedColorId(const QString& value) {
  BRIDGE_SLOT { bridge::setIfChanged(*this, m_selectedColorId, value, &View::selectedColorIdChanged); };
}
void View::setSelectedEmoji(const QString& value) {
  BRIDGE_SLOT { bridge::setIfChanged(*this, m_selectedEmoji, value, &View::selectedEmojiChanged); };
}

// Leaves the current name, colour and emoji alone, so those need their own setters. No signal goes
// out either: QML sees new stored values only when it calls the getStored... slots again.
void View::setStoredValues(const QString& name, const QString& colorId, const QString& emoji) {
  m_storedAccountName = name;
  m_storedColorId = colorId;
  m_storedEmoji = emoji;
}

void View::setNewKeyPairName(const QString& value) {
  BRIDGE_SLOT { bridge::setIfChanged(*this, m_newKeyPairName, value, &View::newKeyPairNameChanged); };
}

void View::setActionAuthenticated(bool value) {
  BRIDGE_SLOT {
    m_actionAuthenticated = value;
    emit actionAuthenticatedChanged();
  };
}

// Nothing is remembered, so a listener that connects later does not learn of it.
void View::sendXpubMissingForSelectedOrigin(const QString& keypairName) { emit xpubMissingForSelectedOrigin(keypairName); }

bool View::getEditMode() const {
  BRIDGE_SLOT { return m_editMode; };
}
bool View::getDisablePopup() const {
  BRIDGE_SLOT { return m_disablePopup; };
}
QString View::getAccountName() const {
  BRIDGE_SLOT { return m_accountName; };
}
QString View::getSelectedColorId() const {
  BRIDGE_SLOT { return m_selectedColorId; };
}
QString View::getSelectedEmoji() const {
  BRIDGE_SLOT { return m_selectedEmoji; };
}
QString View::getDerivationPath() const {
  BRIDGE_SLOT { return m_derivationPath; };
}
QString View::getStoredAccountName() const {
  BRIDGE_SLOT { return m_storedAccountName; };
}
QString View::getStoredSelectedColorId() const {
  BRIDGE_SLOT { return m_storedColorId; };
}
QString View::getStoredSelectedEmoji() const {
  BRIDGE_SLOT { return m_storedEmoji; };
}

void View::setSuggestedDerivationPath(const QString& path) {
  m_suggestedDerivationPath = path;
  emit suggestedDerivationPathChanged();
}
// Two failures in a row with the same words give one signal. Clearing the error in between makes
// the second one announced again.
void View::setStoreError(const QString& error) {
  bridge::setIfChanged(*this, m_storeError, error, &View::storeErrorChanged);
}

QString View::getSuggestedDerivationPath() const {
  BRIDGE_SLOT { return m_suggestedDerivationPath; };
}
namespace {

// Taking a QObject* converts each model or item pointer to the base type first, so the variants
// all hold the same pointer type. The variant does not own the object.
QVariant objectVariant(QObject* object) { return QVariant::fromValue(object); }

}  // namespace

QVariant View::getSelectedDerivedAddressVariant() const {
  BRIDGE_SLOT { return objectVariant(m_selectedDerivedAddress.get()); };
}
QVariant View::getWatchOnlyAccAddressVariant() const {
  BRIDGE_SLOT { return objectVariant(m_watchOnlyAccAddress.get()); };
}
QVariant View::getOriginModel() const {
  BRIDGE_SLOT { return objectVariant(m_originModel.get()); };
}
QVariant View::getSelectedOriginAsVariant() const {
  BRIDGE_SLOT { return objectVariant(m_selectedOrigin.get()); };
}
QString View::getNewKeyPairName() const {
  BRIDGE_SLOT { return m_newKeyPairName; };
}
QVariant View::getPrivateKeyAccAddressVariant() const {
  BRIDGE_SLOT { return objectVariant(m_privateKeyAccAddress.get()); };
}
QVariant View::getDerivedAddressModel() const {
  BRIDGE_SLOT { return objectVariant(m_derivedAddressModel.get()); };
}
bool View::getActionAuthenticated() const {
  BRIDGE_SLOT { return m_actionAuthenticated; };
}
bool View::getScanningForActivityIsOngoing() const {
  BRIDGE_SLOT { return m_scanningForActivityIsOngoing; };
}
void View::setScanningForActivityIsOngoing(bool value) {
  BRIDGE_SLOT {
    m_scanningForActivityIsOngoing = value;
    emit scanningForActivityChanged();
  };
}
// Asked from the module on each call; the view keeps no copy of the phrase.
QString View::getSeedPhrase() const {
  BRIDGE_SLOT { return m_delegate ? m_delegate->getSeedPhrase() : QString(); };
}
// Without a delegate the answer is false, which QML cannot tell from a phrase the module turned
// down.
bool View::validSeedPhrase(const QString& seedPhrase) const {
  BRIDGE_SLOT { return m_delegate && m_delegate->validSeedPhrase(seedPhrase); };
}
bool View::isChecksumValidForAddress(const QString& address) const {
  BRIDGE_SLOT { return m_delegate && m_delegate->isChecksumValidForAddress(address); };
}
// Zero without a delegate, so QML sees a wallet with no room left. The casts give both branches
// one type that QML can take; the two capacity slots below work alike.
qlonglong View::remainingAccountCapacity() const {
  BRIDGE_SLOT { return m_delegate ? qlonglong(m_delegate->remainingAccountCapacity()) : qlonglong(0); };
}
qlonglong View::remainingKeypairCapacity() const {
  BRIDGE_SLOT { return m_delegate ? qlonglong(m_delegate->remainingKeypairCapacity()) : qlonglong(0); };
}
qlonglong View::remainingWatchOnlyAccountCapacity() const {
  BRIDGE_SLOT { return m_delegate ? qlonglong(m_delegate->remainingWatchOnlyAccountCapacity()) : qlonglong(0); };
}

void View::changeSeedPhrase(const QString& seedPhrase) {
  BRIDGE_SLOT {
    if (m_delegate) m_delegate->changeSeedPhrase(seedPhrase);
  };
}
void View::changePrivateKey(const QString& privateKey) {
  BRIDGE_SLOT {
    if (m_delegate) m_delegate->changePrivateKey(privateKey);
  };
}
// Changes no member itself: the selected address and the path stay as they are until
// setSelectedDerivedAddress and setDerivationPath are called.
void View::changeSelectedDerivedAddress(const QString& address) {
  BRIDGE_SLOT {
    if (m_delegate) m_delegate->changeSelectedDerivedAddress(address);
  };
}
void View::authenticateForEditingDerivationPath() {
  BRIDGE_SLOT {
    if (m_delegate) m_delegate->authenticateForEditingDerivationPath();
  };
}

// Does not raise scanningForActivityIsOngoing; that flag moves only through its own setter.
void View::startScanningForActivity() {
  BRIDGE_SLOT {
    if (m_delegate) m_delegate->startScanningForActivity();
  };
}

void View::changeSelectedOrigin(const QString& keyUid) {
  BRIDGE_SLOT {
    if (m_delegate) m_delegate->changeSelectedOrigin(keyUid);
  };
}
// Unlike setDerivationPath, this stores nothing in the view and only passes the path on.
void View::changeDerivationPath(const QString& path) {
  BRIDGE_SLOT {
    if (m_delegate) m_delegate->changeDerivationPath(path);
  };
}
void View::resetDerivationPath() {
  BRIDGE_SLOT {
    if (m_delegate) m_delegate->resetDerivationPath();
  };
}
void View::changeWatchOnlyAccountAddress(const QString& address) {
  BRIDGE_SLOT {
    if (m_delegate) m_delegate->changeWatchOnlyAccountAddress(address);
  };
}
// All three arguments are QStrings, so a swapped order would still compile: keep password, pin,
// key UID in step with onUserAuthenticated. Nothing is stored here, and actionAuthenticated is set
// separately through setActionAuthenticated.
void View::authenticationCompleted(const QString& password, const QString& pin, const QString& keyUid) {
  BRIDGE_SLOT {
    if (m_delegate) m_delegate->onUserAuthenticated(password, pin, keyUid);
  };
}

}  // namespace add_account
