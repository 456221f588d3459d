/*
 * Gives QML the accounts model and a set of slots keyed by address. Name, emoji, colour and
 * ownership are answered from the model's rows, while edits and the JSON text go through the
 * delegate with strings converted to UTF-8. The view owns the model and hands it out as a plain
 * object pointer.
 */
#include "modules/wallet_section/accounts/view.h"

#include "modules/wallet_section/accounts/io_interface.h"
#include "modules/wallet_section/accounts/model.h"

namespace wallet_section::accounts {

// The variant holds a bare pointer into m_model, so m_model has to be declared, and thus built,
// first. The model gets no QObject parent, which leaves the unique_ptr as its one owner.
View::View(AccessInterface& delegate, QObject* parent)
    : BridgeObject(parent),
      m_delegate(delegate),
      m_model(std::make_unique<Model>()),
      m_modelVariant(QVariant::fromValue(static_cast<QObject*>(m_model.get()))) {}
// Defined here because the header only declares Model, and the unique_ptr needs the full type to
// delete it.
View::~View() = default;

void View::load() { m_delegate.viewDidLoad(); }

QVariant View::getAccounts() const {
  BRIDGE_SLOT { return m_modelVariant; };
}

void View::deleteAccount(const QString& address, const QString& password) {
  BRIDGE_SLOT { m_delegate.deleteAccount(address.toStdString(), password.toStdString()); };
}

void View::updateAccount(const QString& address, const QString& accountName, const QString& colorId,
                         const QString& emoji) {
  BRIDGE_SLOT {
    m_delegate.updateAccount(address.toStdString(), accountName.toStdString(), colorId.toStdString(),
                             emoji.toStdString());
  };
}

// The pointer is borrowed from the model and may dangle once the row is removed, so use it at once
// and do not keep it.
const Item* View::rowOf(const QString& address) const {
  const int row = m_model->findIndexForAddress(address);
  return row < 0 ? nullptr : m_model->items()[std::size_t(row)].get();
}

// An unknown address gives an empty string, the same answer as an account without a name.
QString View::getNameByAddress(const QString& address) const {
  BRIDGE_SLOT {
    const Item* item = rowOf(address);
    return item ? item->fields().name : QString();
  };
}

QString View::getEmojiByAddress(const QString& address) const {
  BRIDGE_SLOT {
    const Item* item = rowOf(address);
    return item ? item->fields().emoji : QString();
  };
}

QString View::getColorByAddress(const QString& address) const {
  BRIDGE_SLOT {
    const Item* item = rowOf(address);
    return item ? item->fields().colorId : QString();
  };
}

// An address without a row counts as not owned, as does a "watch" account; any other wallet type,
// even an empty one, counts as owned.
bool View::isOwnedAccount(const QString& address) const {
  BRIDGE_SLOT {
    const Item* item = rowOf(address);
    return item && item->fields().walletType != QStringLiteral("watch");
  };
}

void View::updateWatchAccountHiddenFromTotalBalance(const QString& address, bool hideFromTotalBalance) {
  BRIDGE_SLOT { m_delegate.updateWatchAccountHiddenFromTotalBalance(address.toStdString(), hideFromTotalBalance); };
}

QString View::getWalletAccountAsJson(const QString& address) {
  BRIDGE_SLOT { return QString::fromStdString(m_delegate.getWalletAccountAsJson(address.toStdString())); };
}

}  // namespace wallet_section::accounts
