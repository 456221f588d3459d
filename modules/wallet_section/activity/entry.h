// One wallet activity entry as QML reads it (the role activityEntry of the activity
// model), and the identity of its transaction. The side-dependent values (amount,
// symbol, token, chain, currency amount) come from the incoming side for the incoming
// types 1 and 6 and from the outgoing side otherwise. Amounts are turned into floats
// with the currency service when the item is built and again on refreshAmounts.
#pragma once

#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

#include "qml_bridge/bridge_object.h"
#include "records/activity/activity_entry.h"

namespace currency { class Service; }
namespace wallet_common { class CurrencyAmount; }

namespace wallet_activity {

class TransactionIdentity : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(qlonglong chainId READ getChainId CONSTANT FINAL)
  Q_PROPERTY(QString hash READ getHash CONSTANT FINAL)
  Q_PROPERTY(QString address READ getAddress CONSTANT FINAL)

 public:
  // Without a record (an entry with no transaction) it reads 0 and empty texts.
  explicit TransactionIdentity(std::shared_ptr<activity::TransactionIdentityDto> data, QObject* parent = nullptr);
  ~TransactionIdentity() override;

 public slots:
  qlonglong getChainId() const;
  QString getHash() const;
  QString getAddress() const;

 private:
  std::shared_ptr<activity::TransactionIdentityDto> m_data;
};

class ActivityEntry : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(bool isMultiTransaction READ isMultiTransaction CONSTANT FINAL)
  Q_PROPERTY(bool isPendingTransaction READ isPendingTransaction CONSTANT FINAL)
  Q_PROPERTY(QString id READ getId CONSTANT FINAL)
  Q_PROPERTY(QVariant transaction READ getTransaction CONSTANT FINAL)
  Q_PROPERTY(QString sender READ getSender CONSTANT FINAL)
  Q_PROPERTY(QString recipient READ getRecipient CONSTANT FINAL)
  Q_PROPERTY(QString inSymbol READ getInSymbol CONSTANT FINAL)
  Q_PROPERTY(QString outSymbol READ getOutSymbol CONSTANT FINAL)
  Q_PROPERTY(QString symbol READ getSymbol CONSTANT FINAL)
  Q_PROPERTY(qlonglong timestamp READ getTimestamp CONSTANT FINAL)
  Q_PROPERTY(qlonglong status READ getStatus NOTIFY statusChanged FINAL)
  Q_PROPERTY(qlonglong chainIdIn READ getChainIdIn CONSTANT FINAL)
  Q_PROPERTY(qlonglong chainIdOut READ getChainIdOut CONSTANT FINAL)
  Q_PROPERTY(qlonglong chainId READ getChainId CONSTANT FINAL)
  Q_PROPERTY(bool isNFT READ getIsNFT CONSTANT FINAL)
  Q_PROPERTY(QString nftName READ getNftName NOTIFY nftNameChanged FINAL)
  Q_PROPERTY(QString nftImageUrl READ getNftImageUrl NOTIFY nftImageUrlChanged FINAL)
  Q_PROPERTY(qlonglong txType READ getTxType CONSTANT FINAL)
  Q_PROPERTY(QString tokenInAddress READ getTokenInAddress CONSTANT FINAL)
  Q_PROPERTY(QString tokenOutAddress READ getTokenOutAddress CONSTANT FINAL)
  Q_PROPERTY(QString tokenAddress READ getTokenAddress CONSTANT FINAL)
  Q_PROPERTY(QString tokenID READ getTokenID CONSTANT FINAL)
  Q_PROPERTY(double outAmount READ getOutAmount CONSTANT FINAL)
  Q_PROPERTY(double inAmount READ getInAmount CONSTANT FINAL)
  Q_PROPERTY(double amount READ getAmount CONSTANT FINAL)
  Q_PROPERTY(QVariant amountCurrency READ getAmountCurrency CONSTANT FINAL)
  Q_PROPERTY(QString communityId READ getCommunityId CONSTANT FINAL)
  Q_PROPERTY(QString approvalSpender READ getApprovalSpender CONSTANT FINAL)
  Q_PROPERTY(QString interactedContractAddress READ getInteractedContractAddress CONSTANT FINAL)
  Q_PROPERTY(bool highlight READ getHighlight NOTIFY highlightChanged FINAL)

 public:
  ActivityEntry(activity::ActivityEntryData metadata, double inAmount, double outAmount,
                std::shared_ptr<wallet_common::CurrencyAmount> amountCurrency, QObject* parent = nullptr);
  ~ActivityEntry() override;

  const activity::ActivityEntryData& metadata() const { return m_metadata; }
  // Each stores and announces on every call, changed or not.
  void setNftName(const QString& name);
  void setNftImageUrl(const QString& url);
  void setStatus(std::uint8_t status);
  // The amounts again with the currency service's current tokens; announces nothing.
  void refreshAmounts(currency::Service& currencyService);

 signals:
  void statusChanged();
  void nftNameChanged();
  void nftImageUrlChanged();
  void highlightChanged();

 public slots:
  bool isMultiTransaction() const;
  bool isPendingTransaction() const;
  QString getId() const;
  QVariant getTransaction() const;
  QString getSender() const;
  QString getRecipient() const;
  QString getInSymbol() const;
  QString getOutSymbol() const;
  QString getSymbol() const;
  qlonglong getTimestamp() const;
  qlonglong getStatus() const;
  qlonglong getChainIdIn() const;
  qlonglong getChainIdOut() const;
  qlonglong getChainId() const;
  bool getIsNFT() const;
  QString getNftName() const;
  QString getNftImageUrl() const;
  qlonglong getTxType() const;
  QString getTokenInAddress() const;
  QString getTokenOutAddress() const;
  QString getTokenAddress() const;
  QString getTokenID() const;
  double getOutAmount() const;
  double getInAmount() const;
  double getAmount() const;
  QVariant getAmountCurrency() const;
  QString getCommunityId() const;
  QString getApprovalSpender() const;
  QString getInteractedContractAddress() const;
  bool getHighlight() const;
  void doneHighlighting();

 private:
  bool incoming() const { return activity::isIncomingType(m_metadata.activityType); }

  activity::ActivityEntryData m_metadata;
  double m_inAmount = 0;
  double m_outAmount = 0;
  std::unique_ptr<TransactionIdentity> m_transaction;
  std::shared_ptr<wallet_common::CurrencyAmount> m_amountCurrency;
  QString m_nftName;
  QString m_nftImageUrl;
  bool m_highlight = false;
};

using ActivityEntryRef = std::shared_ptr<ActivityEntry>;

// One slot per record, in order; a MultiTransaction record (an old kind) gets an empty
// slot, logged. A failure of the currency service ends the building.
std::vector<ActivityEntryRef> newActivityEntries(currency::Service* currencyService,
                                                 const std::vector<activity::ActivityEntryData>& records);

// The token key of a side: empty for no token; a token without address counts as the
// zero address.
std::string tokenKeyOf(const std::optional<activity::ActivityToken>& token);

}  // namespace wallet_activity
