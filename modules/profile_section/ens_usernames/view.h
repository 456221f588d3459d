// The ENS usernames page's face to QML (QML: profileSectionModule.ensUsernamesModule):
// the list of usernames, the checks and lookups, connecting and removing a name and
// picking the preferred one. Most slots pass on to the module; the view keeps the
// block-explorer links and the registrar's address itself.
#pragma once

#include <QString>
#include <QVariant>

#include "qml_bridge/bridge_object.h"

namespace ens_usernames {

class AccessInterface;
class Model;

class View : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QVariant model READ getModel NOTIFY modelChanged FINAL)
  Q_PROPERTY(QString ensRegisteredAddress READ getEnsRegisteredAddress NOTIFY ensRegisteredAddressChanged FINAL)

 public:
  explicit View(AccessInterface& delegate, QObject* parent = nullptr);
  ~View() override;

  // For the module.
  void load();
  Model& model() const { return *m_model; }
  void setEtherscanLinks(const QString& txLink, const QString& addressLink);
  void setEnsRegisteredAddress(const QString& address);

 signals:
  void modelChanged();
  // Checks answer as they finish, not in the order asked: `ensUsername` is the name the
  // answer is for, as the check was asked for it.
  void usernameAvailabilityChecked(const QString& availabilityStatus, const QString& ownerAddress,
                                   const QString& ensUsername);
  void loading(bool isLoading);
  void detailsObtained(qlonglong chainId, const QString& ensName, const QString& address, const QString& pubkey,
                       bool isVeltrix, qlonglong expirationTime);
  void transactionWasSent(const QString& trxType, qlonglong chainId, const QString& txHash, const QString& username,
                          const QString& error);
  void transactionCompleted(bool success, const QString& txHash, const QString& username, const QString& trxType);
  void ensRegisteredAddressChanged();

 public slots:
  QVariant getModel() const;
  QString getEnsRegistry() const;
  void checkEnsUsernameAvailability(const QString& desiredEnsUsername, bool veltrixDomain);
  qlonglong numOfPendingEnsUsernames();
  void fetchDetailsForEnsUsername(qlonglong chainId, const QString& ensUsername);
  QString getEtherscanTxLink() const;
  QString getEtherscanAddressLink() const;
  bool removeEnsUsername(qlonglong chainId, const QString& ensUsername);
  void connectOwnedUsername(const QString& ensUsername, bool isVeltrix);
  QString getEnsRegisteredAddress() const;
  QString getWalletDefaultAddress();
  QString getCurrentCurrency();
  QString getFiatValue(const QString& cryptoBalance, const QString& tokenKey);
  QString getCryptoValue(const QString& fiatAmount, const QString& tokenKey);
  QString getVeltrixTokenKeyForChainId(qlonglong chainId) const;
  void setPrefferedEnsUsername(const QString& ensUsername);
  QString ensnameResolverAddress(const QString& ensUsername);

 private:
  AccessInterface& m_delegate;
  Model* m_model;
  QVariant m_modelVariant;
  QString m_etherscanTxLink;
  QString m_etherscanAddressLink;
  QString m_ensRegisteredAddress;
};

}  // namespace ens_usernames
