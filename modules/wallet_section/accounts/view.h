// The accounts view (QML: walletSectionAccounts): the accounts model as `accounts`,
// the name, emoji and colour of a shown account by address, and the user's changes
// to an account, which reach the wallet account service through the module; their
// results come back as the service's events, a refused edit as accountUpdateFailed.
#pragma once

#include <QString>
#include <QVariant>

#include <memory>

#include "qml_bridge/bridge_object.h"

namespace wallet_section::accounts {

class AccessInterface;
class Item;
class Model;

class View : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QVariant accounts READ getAccounts NOTIFY accountsChanged FINAL)

 public:
  // The delegate (the module) outlives the view.
  explicit View(AccessInterface& delegate, QObject* parent = nullptr);
  ~View() override;

  Model& model() const { return *m_model; }
  // The module learns that the view has loaded.
  void load();

 signals:
  // The model is the same for the view's whole life: nothing emits this.
  void accountsChanged();
  // updateAccount was refused: the account keeps its values.
  void accountUpdateFailed(const QString& address, const QString& error);

 public slots:
  QVariant getAccounts() const;
  void deleteAccount(const QString& address, const QString& password);
  void updateAccount(const QString& address, const QString& accountName, const QString& colorId,
                     const QString& emoji);
  QString getNameByAddress(const QString& address) const;
  QString getEmojiByAddress(const QString& address) const;
  QString getColorByAddress(const QString& address) const;
  bool isOwnedAccount(const QString& address) const;
  void updateWatchAccountHiddenFromTotalBalance(const QString& address, bool hideFromTotalBalance);
  QString getWalletAccountAsJson(const QString& address);

 private:
  // The row of that address (ignoring ASCII case), or none.
  const Item* rowOf(const QString& address) const;

  AccessInterface& m_delegate;
  std::unique_ptr<Model> m_model;
  QVariant m_modelVariant;
};

}  // namespace wallet_section::accounts
