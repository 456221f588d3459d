// The wallet page's accounts to QML (QML: walletModule.accountsModule): the flat list
// of accounts (`accounts`, the same object for good) and the accounts grouped by
// keypair with a last group of watch-only accounts (`keyPairModel`), the selected
// account and its keypair, and the changes the page makes to them. A change the
// backend refuses ends in one operationFailed naming the operation and why.
#pragma once

#include <QString>
#include <QVariant>

#include <memory>

#include "modules/shared_models/key_pair_item.h"
#include "qml_bridge/bridge_object.h"

namespace shared_models { class KeyPairModel; }

namespace profile_section::wallet::accounts {

class Model;
class Module;

class View : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QVariant selectedKeyPair READ getSelectedKeyPair NOTIFY selectedKeyPairChanged FINAL)
  Q_PROPERTY(QVariant selectedAccount READ getSelectedAccount NOTIFY selectedAccountChanged FINAL)
  Q_PROPERTY(QVariant accounts READ getAccounts NOTIFY accountsChanged FINAL)
  Q_PROPERTY(QVariant keyPairModel READ getKeyPairModel NOTIFY keyPairModelChanged FINAL)

 public:
  explicit View(Module& delegate, QObject* parent = nullptr);
  ~View() override;

  // Tells the module that its view is there.
  void load();
  Model& accountsModel() const { return *m_accounts; }
  shared_models::KeyPairModel& keyPairModel() const { return *m_keyPairModel; }
  // Selects the first account of that address (ASCII letters folded) in the keypair
  // model, with its keypair; none when no account has it. Both signals follow always.
  void selectAccount(const QString& address);
  // Selects the selected account again, among the items built since.
  void reselect();

 signals:
  void selectedKeyPairChanged();
  void selectedAccountChanged();
  // Declared for QML; the list object never changes, only its rows.
  void accountsChanged();
  void keyPairModelChanged();
  // A delete, rename or move the backend refused: `operation` is the slot's name.
  void operationFailed(const QString& operation, const QString& error);

 public slots:
  QVariant getSelectedKeyPair() const;
  QVariant getSelectedAccount() const;
  void setSelectedAccount(const QString& address);
  QVariant getAccounts() const;
  void updateAccount(const QString& address, const QString& accountName, const QString& colorId,
                     const QString& emoji);
  void deleteAccount(const QString& address, const QString& password);
  void deleteKeypair(const QString& keyUid, const QString& password);
  QVariant getKeyPairModel() const;
  // Whether a keypair of the list has exactly this name (no trimming, case kept).
  bool keypairNameExists(const QString& name) const;
  void renameKeypair(const QString& keyUid, const QString& name);
  // Shows a move of one row while the user makes it; nothing is stored.
  void moveAccount(qlonglong fromRow, qlonglong toRow);
  // Stores the move of the row `fromRow` to `toRow`; the list is then filled again.
  void moveAccountFinally(qlonglong fromRow, qlonglong toRow);
  void updateWatchAccountHiddenFromTotalBalance(const QString& address, bool hideFromTotalBalance);

 private:
  Module& m_delegate;
  std::unique_ptr<Model> m_accounts;
  QVariant m_accountsVariant;
  std::unique_ptr<shared_models::KeyPairModel> m_keyPairModel;
  shared_models::KeyPairItemPtr m_selectedKeyPair;
  shared_models::KeyPairAccountItemPtr m_selectedAccount;
};

}  // namespace profile_section::wallet::accounts
