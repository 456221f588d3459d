// The send screen's QObject ("walletSectionSend"): the sender and receiver accounts,
// the selected asset and recipient, the send type, the two per-network route models,
// and the route suggestions, signing requests and sending results back to QML as
// signals. The view keeps the selections; what its action slots do belongs to the send
// module, reached through the delegate.
#pragma once

#include <QString>
#include <QVariant>

#include <memory>

#include "modules/wallet_section/send/network_route_model.h"
#include "qml_bridge/bridge_object.h"

namespace wallet_common { class CurrencyAmount; }

namespace send {

class TransactionRoutes;

// The send module's side of the view's action slots.
class ViewDelegate {
 public:
  virtual ~ViewDelegate() = default;
  virtual void authenticateAndTransfer(const QString& uuid) = 0;
  virtual void onSigningResult(const QString& signature) = 0;
  virtual void reevaluateSwap(const QString& uuid, qlonglong chainId, bool isApprovalTx) = 0;
  virtual void suggestedRoutes(const QString& uuid, const QString& amountIn, const QString& amountOut,
                               const QString& slippagePercentageString, const QString& extraParamsJson) = 0;
  virtual void updateRoutePreferredChains(const QString& chainIds) = 0;
  virtual void resetData() = 0;
  virtual QString splitAndFormatAddressPrefix(const QString& text, bool updateInStore) = 0;
  virtual QString getAddressFromFormattedString(const QString& text) = 0;
  virtual void fetchSuggestedRoutesWithParameters(const QString& uuid, const QString& accountFrom,
                                                  const QString& accountTo, const QString& amountIn,
                                                  const QString& amountOut, const QString& token,
                                                  const QString& toToken, qlonglong fromChainID, qlonglong toChainID,
                                                  qlonglong sendType, const QString& slippagePercentageString,
                                                  const QString& routeOrder) = 0;
  virtual void setSenderAccount(const QString& address) = 0;
  virtual void setReceiverAccount(const QString& address) = 0;
  virtual std::shared_ptr<wallet_common::CurrencyAmount> getTokenBalanceForChainId(std::int64_t chainId) = 0;
};

class View : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QString selectedSenderAccountAddress READ getSelectedSenderAccountAddress NOTIFY selectedSenderAccountAddressChanged FINAL)
  Q_PROPERTY(QString selectedReceiveAccountAddress READ getSelectedReceiveAccountAddress NOTIFY selectedReceiveAccountAddressChanged FINAL)
  Q_PROPERTY(QVariant fromNetworksRouteModel READ getfromNetworksRouteModel NOTIFY fromNetworksRouteModelChanged FINAL)
  Q_PROPERTY(QVariant toNetworksRouteModel READ gettoNetworksRouteModel NOTIFY toNetworksRouteModelChanged FINAL)
  Q_PROPERTY(QString selectedAssetKey READ getSelectedAssetKey WRITE setSelectedAssetKey NOTIFY selectedAssetKeyChanged FINAL)
  Q_PROPERTY(bool showUnPreferredChains READ getShowUnPreferredChains NOTIFY showUnPreferredChainsChanged FINAL)
  Q_PROPERTY(qlonglong sendType READ getSendType WRITE setSendType NOTIFY sendTypeChanged FINAL)
  Q_PROPERTY(QString selectedRecipient READ getSelectedRecipient WRITE setSelectedRecipient NOTIFY selectedRecipientChanged FINAL)
 public:
  explicit View(ViewDelegate* delegate = nullptr, QObject* parent = nullptr);
  ~View() override;

  NetworkRouteModel& fromNetworksModel() { return *m_fromNetworks; }
  NetworkRouteModel& toNetworksModel() { return *m_toNetworks; }
  bool selectedTokenIsOwnerToken() const { return m_selectedTokenIsOwnerToken; }
  const QString& selectedTokenName() const { return m_selectedTokenName; }
  // The form's part of resetData: send type "Transfer", no recipient, both route-row
  // models reset, no route result, no asset, preferred chains only. Each property that
  // changes announces it, so QML bound to it follows; suggestedRoutesReady is not sent.
  void resetForm();
  // Replaces the rows of both models, the from model first.
  void setNetworkItems(std::vector<std::shared_ptr<NetworkRouteItem>> fromRows,
                       std::vector<std::shared_ptr<NetworkRouteItem>> toRows);
  // Each chain of the to rows, in row order, takes the module's balance for it in the
  // first from row and the first to row of that chain, which announce it when it is
  // not equal to what they hold. The rows themselves stay.
  void updateNetworksTokenBalance();
  // Keeps the suggestion until the next one and tells QML.
  void setTransactionRoutes(std::shared_ptr<TransactionRoutes> routes, const QString& errCode,
                            const QString& errDescription);

 signals:
  void selectedSenderAccountAddressChanged();
  void selectedReceiveAccountAddressChanged();
  void fromNetworksRouteModelChanged();
  void toNetworksRouteModelChanged();
  void selectedAssetKeyChanged();
  void showUnPreferredChainsChanged();
  void sendTypeChanged();
  void selectedRecipientChanged();
  void transactionSent(const QString& uuid, qlonglong chainId, bool approvalTx, const QString& txHash,
                       const QString& error);
  void signingRequested(const QString& keyUid, const QString& txHash, const QString& path, const QString& address);
  void suggestedRoutesReady(const QVariant& suggestedRoutes, const QString& errCode, const QString& errDescription);
  void transactionSendingComplete(const QString& txHash, const QString& status);

 public slots:
  QString getSelectedSenderAccountAddress() const;
  void setSelectedSenderAccountAddress(const QString& address);
  QString getSelectedReceiveAccountAddress() const;
  void setSelectedReceiveAccountAddress(const QString& address);
  QVariant getfromNetworksRouteModel() const;
  QVariant gettoNetworksRouteModel() const;
  QString getSelectedAssetKey() const;
  void setSelectedAssetKey(const QString& assetKey);
  bool getShowUnPreferredChains() const;
  void toggleShowUnPreferredChains();
  qlonglong getSendType() const;
  void setSendType(qlonglong sendType);
  QString getSelectedRecipient() const;
  void setSelectedRecipient(const QString& selectedRecipient);
  void setSelectedTokenIsOwnerToken(bool isOwnerToken);
  void setSelectedTokenName(const QString& tokenName);
  void authenticateAndTransfer(const QString& uuid);
  void onSigningResult(const QString& signature);
  void reevaluateSwap(const QString& uuid, qlonglong chainId, bool isApprovalTx);
  void suggestedRoutes(const QString& uuid, const QString& amountIn, const QString& amountOut,
                       const QString& slippagePercentageString, const QString& extraParamsJson);
  void updateRoutePreferredChains(const QString& chainIds);
  void resetData();
  QString splitAndFormatAddressPrefix(const QString& text, bool updateInStore);
  QString getAddressFromFormattedString(const QString& text);
  void fetchSuggestedRoutesWithParameters(const QString& uuid, const QString& accountFrom, const QString& accountTo,
                                          const QString& amountIn, const QString& amountOut, const QString& token,
                                          const QString& toToken, qlonglong fromChainID, qlonglong toChainID,
                                          qlonglong sendType, const QString& slippagePercentageString,
                                          const QString& routeOrder);
  void setSenderAccount(const QString& address);
  void setReceiverAccount(const QString& address);

 private:
  ViewDelegate* m_delegate;  // the send module, which outlives its view
  std::unique_ptr<NetworkRouteModel> m_fromNetworks;
  std::unique_ptr<NetworkRouteModel> m_toNetworks;
  std::shared_ptr<TransactionRoutes> m_routes;
  QString m_sender;
  QString m_receiver;
  QString m_assetKey;
  bool m_showUnPreferredChains = false;
  qlonglong m_sendType = 0;
  QString m_recipient;
  bool m_selectedTokenIsOwnerToken = false;
  QString m_selectedTokenName;
};

}  // namespace send
