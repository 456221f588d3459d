/*
 * Carries calls and state between QML and the module's delegate. The slots turn QString arguments
 * into std::string, hand them to m_delegate and convert an answer back where there is one. In the
 * other direction the setters store what they are given and emit the property's notify signal,
 * after which QML reads the value again through its getter. Two objects reach QML as QVariants
 * around bare QObject pointers: an item made in the constructor and a model made by the first
 * setKeyPairModelItems call. The variants do not keep these objects alive; the view's smart
 * pointers do.
 */
#include "modules/quillet_management/view.h"

#include "modules/quillet_management/io_interface.h"
#include "modules/shared_models/key_pair_item.h"
#include "modules/shared_models/keypairs.h"
#include "modules/shared_models/key_pair_model.h"
#include "qml_bridge/set_if_changed.h"

namespace quillet_management {

namespace {

// Encodes as UTF-8. A null and an empty QString both become an empty std::string, so the delegate
// cannot tell an omitted argument from an empty one.
std::string str(const QString& text) { return text.toStdString(); }
// Reads the bytes as UTF-8, the counterpart of str().
QString qs(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// The members are initialised in the order the header declares them, so m_keyPairItem already
// exists when its pointer is wrapped. The cast to QObject* makes the variant hold a type QML
// recognises as an object. The delegate is kept by reference and has to outlive the view; the
// model is not made yet.
View::View(AccessInterface& delegate, QObject* parent)
    : BridgeObject(parent),
      m_delegate(delegate),
      m_keyPairItem(shared_models::newUnsetKeyPairItem()),
      m_keyPairItemVariant(QVariant::fromValue(static_cast<QObject*>(m_keyPairItem.get()))) {}

// The item and model go first, the view's own object last.
View::~View() {
  // Each variant is emptied before its object is released, because it holds a bare pointer that
  // would otherwise dangle.
  m_keyPairItemVariant = QVariant();
  m_keyPairItem.reset();
  m_keyPairModelVariant = QVariant();
  m_keyPairModel.reset();
}

// The state is compared and stored in one step, and the signal goes out only if setIfChanged
// reports a change.
void View::setQuilletState(const QString& state) {
  if (bridge::setIfChanged(m_quilletState, state)) emit quilletStateChanged();
}
void View::setQuilletStatusAvailable(bool available) {
  if (bridge::setIfChanged(m_quilletStatusAvailable, available)) emit quilletStatusAvailableChanged();
}
// Reports of 3, 3 and 2 emit on the first and third. As the field starts at 0, a first report of 0
// emits nothing.
void View::setRemainingPinAttempts(qlonglong attempts) {
  if (bridge::setIfChanged(m_remainingPinAttempts, attempts)) emit remainingPinAttemptsChanged();
}
void View::setRemainingPukAttempts(qlonglong attempts) {
  if (bridge::setIfChanged(m_remainingPukAttempts, attempts)) emit remainingPukAttemptsChanged();
}
void View::setAvailableSlots(qlonglong count) {
  if (bridge::setIfChanged(m_availableSlots, count)) emit availableSlotsChanged();
}
// There is no comparison here, so the same UID emits again. The field is written before the
// signal, as a directly connected handler reads it back through the getter during the emit.
void View::setQuilletUid(const QString& uid) {
  m_quilletUid = uid;
  emit quilletUidChanged();
}
void View::setKeyUid(const QString& keyUid) {
  m_keyUid = keyUid;
  emit keyUidChanged();
}
void View::setCardMetadataName(const QString& name) {
  m_cardMetadataName = name;
  emit cardMetadataNameChanged();
}
void View::setCardMetadataWalletAccountsJson(const QString& json) {
  m_cardMetadataWalletAccountsJson = json;
  emit cardMetadataWalletAccountsJsonChanged();
}
// Both values have to be stored before the one signal they share. The second setIfChanged stands
// left of || so that it runs in every case; with knownChanged first, a move from (false, false) to
// (true, true) would skip storing onCard. As written, that move stores both and emits once.
void View::setCardKeypair(bool known, bool onCard) {
  const bool knownChanged = bridge::setIfChanged(m_cardKeypairKnown, known);
  if (bridge::setIfChanged(m_cardKeypairOnCard, onCard) || knownChanged) emit cardKeypairChanged();
}

// The model object is made once and refilled afterwards, so the pointer QML got from the first
// call stays the same on later ones. The items are set before the signal, so a reader woken by it
// finds the new content.
void View::setKeyPairModelItems(const std::vector<std::shared_ptr<shared_models::KeyPairItem>>& items) {
  if (!m_keyPairModel) {
    m_keyPairModel = std::make_unique<shared_models::KeyPairModel>();
    m_keyPairModelVariant = QVariant::fromValue(static_cast<QObject*>(m_keyPairModel.get()));
  }
  m_keyPairModel->setItems(items);
  emit keyPairModelChanged();
}

// The start slots below return nothing to QML and emit no outcome themselves; a flow's end is told
// by the success and error signals declared in the header.
void View::stopQuilletAction() {
  BRIDGE_SLOT { m_delegate.stopQuilletAction(); };
}
void View::startGetMetadata(const QString& pin, const QString& pairingPassword) {
  BRIDGE_SLOT { m_delegate.startGetMetadata(str(pin), str(pairingPassword)); };
}
// The UID to reset is the one QML passes in, not m_quilletUid, and neither a PIN nor a pairing
// password is taken.
void View::startFactoryReset(const QString& quilletUid) {
  BRIDGE_SLOT { m_delegate.startFactoryReset(str(quilletUid)); };
}
void View::startChangeQuilletPIN(const QString& currentPin, const QString& newPin, const QString& pairingPassword) {
  BRIDGE_SLOT { m_delegate.startChangeQuilletPIN(str(currentPin), str(newPin), str(pairingPassword)); };
}
void View::startChangeQuilletPUK(const QString& currentPin, const QString& newPuk, const QString& pairingPassword) {
  BRIDGE_SLOT { m_delegate.startChangeQuilletPUK(str(currentPin), str(newPuk), str(pairingPassword)); };
}
// The accounts JSON travels with the new name as plain text; it is not parsed here.
void View::startRenameQuillet(const QString& currentPin, const QString& newName, const QString& metadataAccountsJson,
                              const QString& pairingPassword) {
  BRIDGE_SLOT {
    m_delegate.startRenameQuillet(str(currentPin), str(newName), str(metadataAccountsJson), str(pairingPassword));
  };
}
// The new PIN comes before the PUK. All three arguments are strings, so a swapped pair would still
// compile.
void View::startUnblockQuilletUsingPuk(const QString& newPin, const QString& puk, const QString& pairingPassword) {
  BRIDGE_SLOT { m_delegate.startUnblockQuilletUsingPuk(str(newPin), str(puk), str(pairingPassword)); };
}
void View::startUnblockQuilletUsingRecoveryPhrase(const QString& newPin, const QString& seedPhrase,
                                                  const QString& metadataName, const QString& metadataAccountsJson) {
  BRIDGE_SLOT {
    m_delegate.startUnblockQuilletUsingRecoveryPhrase(str(newPin), str(seedPhrase), str(metadataName),
                                                      str(metadataAccountsJson));
  };
}
// Here the key UID comes before the PIN, while startAddingKeyPairToVeltrixFromQuillet takes the
// PIN first.
void View::startAsyncLogin(const QString& keyUid, const QString& pin, bool generateXPub,
                           const QString& pairingPassword) {
  BRIDGE_SLOT { m_delegate.startAsyncLogin(str(keyUid), str(pin), generateXPub, str(pairingPassword)); };
}
// Copies the variant, not the model. Before the first setKeyPairModelItems call the variant is
// invalid, which QML sees as undefined.
QVariant View::getKeyPairModel() const {
  BRIDGE_SLOT { return m_keyPairModelVariant; };
}
void View::populateKeyPairModel() {
  BRIDGE_SLOT { m_delegate.populateKeyPairModel(); };
}
// Unlike the start slots, this query returns the delegate's answer from the same call, so QML
// waits for it.
QString View::getKeyUidForSeedPhrase(const QString& seedPhrase) {
  BRIDGE_SLOT { return qs(m_delegate.getKeyUidForSeedPhrase(str(seedPhrase))); };
}
// Asks the delegate about the given UID on each call; the stored m_cardKeypairKnown plays no part.
bool View::isKnownKeyUid(const QString& keyUid) {
  BRIDGE_SLOT { return m_delegate.isKnownKeyUid(str(keyUid)); };
}
bool View::isKeypairMigratedToColdWallet(const QString& keyUid) {
  BRIDGE_SLOT { return m_delegate.isKeypairMigratedToColdWallet(str(keyUid)); };
}
QString View::getKeyPairNameForKeyUid(const QString& keyUid) {
  BRIDGE_SLOT { return qs(m_delegate.getKeyPairNameForKeyUid(str(keyUid))); };
}
QString View::getKeyPairAccountPathsJsonForKeyUid(const QString& keyUid) {
  BRIDGE_SLOT { return qs(m_delegate.getKeyPairAccountPathsJsonForKeyUid(str(keyUid))); };
}
void View::startImportingKeyPair(const QString& pin, const QString& seedPhrase, const QString& metadataName,
                                 const QString& metadataAccounts) {
  BRIDGE_SLOT {
    m_delegate.startImportingKeyPair(str(pin), str(seedPhrase), str(metadataName), str(metadataAccounts));
  };
}
// The phrase goes straight back to the caller, and the view keeps no copy in a member.
QString View::generateMnemonic() {
  BRIDGE_SLOT { return qs(m_delegate.generateMnemonic()); };
}
void View::startMigratingNonProfileKeypairToQuillet(const QString& password, const QString& pin,
                                                    const QString& seedPhrase) {
  BRIDGE_SLOT { m_delegate.startMigratingNonProfileKeypairToQuillet(str(password), str(pin), str(seedPhrase)); };
}
bool View::isMnemonicBackedUp() {
  BRIDGE_SLOT { return m_delegate.isMnemonicBackedUp(); };
}
QString View::getMnemonic() {
  BRIDGE_SLOT { return qs(m_delegate.getMnemonic()); };
}
void View::startMigratingProfileKeypairToQuillet(const QString& password, const QString& pin,
                                                 const QString& seedPhrase) {
  BRIDGE_SLOT { m_delegate.startMigratingProfileKeypairToQuillet(str(password), str(pin), str(seedPhrase)); };
}
// Differs from startMigratingProfileKeypairToQuillet in its arguments by the pairing password at
// the end.
void View::startMigratingProfileKeypairUsingExistingQuillet(const QString& password, const QString& pin,
                                                            const QString& seedPhrase,
                                                            const QString& pairingPassword) {
  BRIDGE_SLOT {
    m_delegate.startMigratingProfileKeypairUsingExistingQuillet(str(password), str(pin), str(seedPhrase),
                                                                str(pairingPassword));
  };
}
void View::startAddingKeyPairToVeltrixFromQuillet(const QString& pin, const QString& keyUid,
                                                  const QString& metadataName, const QString& metadataAccounts,
                                                  const QString& pairingPassword) {
  BRIDGE_SLOT {
    m_delegate.startAddingKeyPairToVeltrixFromQuillet(str(pin), str(keyUid), str(metadataName),
                                                      str(metadataAccounts), str(pairingPassword));
  };
}
void View::startStopUsingQuilletForKeyPair(const QString& keyUid, const QString& seedPhrase,
                                           const QString& newPassword) {
  BRIDGE_SLOT { m_delegate.startStopUsingQuilletForKeyPair(str(keyUid), str(seedPhrase), str(newPassword)); };
}
// Takes no key UID, in contrast to startStopUsingQuilletForKeyPair, which has to be told which
// keypair is meant.
void View::startStopUsingQuilletForProfileKeyPair(const QString& seedPhrase, const QString& newPassword) {
  BRIDGE_SLOT { m_delegate.startStopUsingQuilletForProfileKeyPair(str(seedPhrase), str(newPassword)); };
}
// The cast gives QML a signed 64-bit number whatever integer type the delegate counts in.
qlonglong View::remainingKeypairCapacity() {
  BRIDGE_SLOT { return static_cast<qlonglong>(m_delegate.remainingKeypairCapacity()); };
}
qlonglong View::remainingAccountCapacity() {
  BRIDGE_SLOT { return static_cast<qlonglong>(m_delegate.remainingAccountCapacity()); };
}
QVariant View::getKeyPairItem() const {
  BRIDGE_SLOT { return m_keyPairItemVariant; };
}
// The view keeps its one item, so the QVariant QML holds stays valid: an unknown key
// UID copies an unset item in rather than keeping the previous keypair.
void View::resolveKeyPairItemForKeyUid(const QString& keyUid) {
  // The signal follows on every call, also when the same key UID is resolved twice, since the
  // item's content may differ although the variant does not.
  BRIDGE_SLOT {
    shared_models::showKeyPairInItem(*m_keyPairItem, m_delegate.getKeyPairItemForKeyUid(str(keyUid)));
    emit notifyKeyPairItemChanged();
  };
}
QString View::getQuilletState() const {
  BRIDGE_SLOT { return m_quilletState; };
}
bool View::getQuilletStatusAvailable() const {
  BRIDGE_SLOT { return m_quilletStatusAvailable; };
}
qlonglong View::getRemainingPinAttempts() const {
  BRIDGE_SLOT { return m_remainingPinAttempts; };
}
qlonglong View::getRemainingPukAttempts() const {
  BRIDGE_SLOT { return m_remainingPukAttempts; };
}
qlonglong View::getAvailableSlots() const {
  BRIDGE_SLOT { return m_availableSlots; };
}
QString View::getQuilletUid() const {
  BRIDGE_SLOT { return m_quilletUid; };
}
QString View::getKeyUid() const {
  BRIDGE_SLOT { return m_keyUid; };
}
QString View::getCardMetadataName() const {
  BRIDGE_SLOT { return m_cardMetadataName; };
}
// Gives "[]" until a report arrives, so QML can parse the result as an empty list from the start.
QString View::getCardMetadataWalletAccountsJson() const {
  BRIDGE_SLOT { return m_cardMetadataWalletAccountsJson; };
}
bool View::getCardKeypairKnown() const {
  BRIDGE_SLOT { return m_cardKeypairKnown; };
}
bool View::getCardKeypairOnCard() const {
  BRIDGE_SLOT { return m_cardKeypairOnCard; };
}

}  // namespace quillet_management
