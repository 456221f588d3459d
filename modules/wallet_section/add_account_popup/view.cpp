#include "modules/wallet_section/add_account_popup/view.h"

#include <utility>

namespace add_account {

namespace {
// Stores the text and announces it when it differs.
template <class Signal>
void setText(QString& field, const QString& value, View* view, Signal signal) {
  if (field == value) return;
  field = value;
  emit(view->*signal)();
}
}  // namespace

StateWrapper::StateWrapper(QObject* parent) : BridgeObject(parent) {}
StateWrapper::~StateWrapper() = default;

void StateWrapper::setMainState() {
  m_stateType = "Main";
  emit stateWrapperChanged();
}

QString StateWrapper::getStateType() const {
  BRIDGE_SLOT { return m_stateType; };
}

View::View(QObject* parent) : BridgeObject(parent) {}
View::~View() = default;

void View::setEditMode(bool editMode) {
  m_editMode = editMode;
  emit editModeChanged();
}

void View::setDisablePopup(bool disable) {
  m_disablePopup = disable;
  emit disablePopupChanged();
}

void View::setOriginModelItems(std::vector<OriginItem> items) {
  m_originItems = std::move(items);
  emit originModelChanged();
}

void View::setSelectedOrigin(const OriginItem& item) {
  m_selectedOrigin = item;
  emit selectedOriginChanged();
}

void View::setSelectedDerivedAddress(const DerivedAddressItem& item) {
  m_selectedDerivedAddress = item;
  emit selectedDerivedAddressChanged();
}

void View::setPrivateKeyAccAddress(const DerivedAddressItem& item) {
  m_privateKeyAccAddress = item;
  emit privateKeyAccAddressChanged();
}

void View::setWatchOnlyAccAddress(const DerivedAddressItem& item) {
  m_watchOnlyAccAddress = item;
  emit watchOnlyAccAddressChanged();
}

void View::setDerivationPath(const QString& path) { setText(m_derivationPath, path, this, &View::derivationPathChanged); }
void View::setAccountName(const QString& name) { setText(m_accountName, name, this, &View::accountNameChanged); }
void View::setSelectedColorId(const QString& colorId) {
  setText(m_selectedColorId, colorId, this, &View::selectedColorIdChanged);
}
void View::setSelectedEmoji(const QString& emoji) { setText(m_selectedEmoji, emoji, this, &View::selectedEmojiChanged); }

void View::setStoredValues(const QString& name, const QString& colorId, const QString& emoji) {
  m_storedAccountName = name;
  m_storedColorId = colorId;
  m_storedEmoji = emoji;
}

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

}  // namespace add_account
