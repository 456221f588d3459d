// One path of a route suggestion as the send screen reads it: networks, amounts (decimal
// texts in base units), fees, time class and approval, with its gas fee levels.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "qml_bridge/bridge_object.h"

#include "modules/wallet_section/send/gas_fees_item.h"

namespace send {

// Plain data that is filled in first and then handed whole to a SuggestedRouteItem, after which it
// cannot change. Left alone, it has empty texts, zeros, false flags and no gasFees object.
struct SuggestedRoute {
  std::string bridgeName;
  std::string tool;
  std::int64_t fromNetwork = 0;
  std::int64_t toNetwork = 0;
  // Amounts are whole numbers of base units, with no decimal point: 1.5 of a token with 18
  // decimals is "1500000000000000000".
  std::string maxAmountIn;
  std::string amountIn;
  std::string amountOut;
  std::string gasAmount;
  // Null unless the builder sets it. SuggestedRouteModel::firstItem puts an empty GasFeesItem here
  // for its placeholder, so QML can read through it.
  std::shared_ptr<GasFeesItem> gasFees;
  // The double fields carry about 15 to 17 significant digits, so they can be rounded. Where every
  // digit counts, use the wei texts at the end of the struct.
  double tokenFees = 0;
  double cost = 0;
  std::int64_t estimatedTime = 0;
  bool amountInLocked = false;
  bool isFirstSimpleTx = false;
  bool isFirstBridgeTx = false;
  // Nothing here ties this flag to the approval fields below; whoever fills the struct has to keep
  // them consistent.
  bool approvalRequired = false;
  double approvalGasFees = 0;
  std::string approvalAmountRequired;
  std::string approvalContractAddress;
  double slippagePercentage = 0;
  // Wei as decimal text: 21000 gas at 2 gwei, which is 2000000000 wei per gas, comes to
  // "42000000000000".
  std::string txFeeInWei;
  // Held apart from txFeeInWei; neither the struct nor the item adds the two up.
  std::string txL1FeeInWei;
  std::string approvalFeeInWei;
  std::string approvalL1FeeInWei;
};

// Fixed when built: the change signals are declared for QML and never emitted.
class SuggestedRouteItem : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QString bridgeName READ getBridgeName NOTIFY bridgeNameChanged FINAL)
  Q_PROPERTY(QString tool READ getTool NOTIFY toolChanged FINAL)
  Q_PROPERTY(qlonglong fromNetwork READ getfromNetwork NOTIFY fromNetworkChanged FINAL)
  Q_PROPERTY(qlonglong toNetwork READ getToNetwork NOTIFY toNetworkChanged FINAL)
  Q_PROPERTY(QString maxAmountIn READ getMaxAmountIn NOTIFY maxAmountInChanged FINAL)
  Q_PROPERTY(QString amountIn READ getAmountIn NOTIFY amountInChanged FINAL)
  Q_PROPERTY(QString amountOut READ getAmountOut NOTIFY amountOutChanged FINAL)
  Q_PROPERTY(QString gasAmount READ getGasAmount NOTIFY gasAmountChanged FINAL)
  Q_PROPERTY(QVariant gasFees READ getGasFees NOTIFY gasFeesChanged FINAL)
  Q_PROPERTY(double tokenFees READ getTokenFees NOTIFY tokenFeesChanged FINAL)
  Q_PROPERTY(double cost READ getCost NOTIFY costChanged FINAL)
  Q_PROPERTY(qlonglong estimatedTime READ getEstimatedTime NOTIFY estimatedTimeChanged FINAL)
  Q_PROPERTY(bool amountInLocked READ getAmountInLocked NOTIFY amountInLockedChanged FINAL)
  Q_PROPERTY(bool isFirstSimpleTx READ getIsFirstSimpleTx NOTIFY isFirstSimpleTxChanged FINAL)
  Q_PROPERTY(bool isFirstBridgeTx READ getIsFirstBridgeTx NOTIFY isFirstBridgeTxChanged FINAL)
  Q_PROPERTY(bool approvalRequired READ getApprovalRequired NOTIFY approvalRequiredChanged FINAL)
  Q_PROPERTY(double approvalGasFees READ getApprovalGasFees NOTIFY approvalGasFeesChanged FINAL)
  Q_PROPERTY(QString approvalAmountRequired READ getApprovalAmountRequired NOTIFY approvalAmountRequiredChanged FINAL)
  Q_PROPERTY(QString approvalContractAddress READ getApprovalContractAddress NOTIFY approvalContractAddressChanged FINAL)
  Q_PROPERTY(double slippagePercentage READ getSlippagePercentage NOTIFY slippagePercentageChanged FINAL)
  Q_PROPERTY(QString txFeeInWei READ getTxFeeInWei NOTIFY txFeeInWeiChanged FINAL)
  Q_PROPERTY(QString txL1FeeInWei READ getTxL1FeeInWei NOTIFY txL1FeeInWeiChanged FINAL)
  Q_PROPERTY(QString approvalFeeInWei READ getApprovalFeeInWei NOTIFY approvalFeeInWeiChanged FINAL)
  Q_PROPERTY(QString approvalL1FeeInWei READ getApprovalL1FeeInWei NOTIFY approvalL1FeeInWeiChanged FINAL)
 public:
  // There is no parent parameter, so the creator settles ownership: a shared_ptr for the rows of
  // SuggestedRouteModel, or setParent afterwards, as firstItem does. The default argument gives an
  // item of empty texts and zeros with null gasFees.
  explicit SuggestedRouteItem(SuggestedRoute fields = {});
  ~SuggestedRouteItem() override;
  // Gives C++ code the fields without conversion to Qt types. The reference is good for as long as
  // the item lives.
  const SuggestedRoute& fields() const { return m_fields; }

 signals:
  // Each signal is named by the NOTIFY of its property above, so the two must be renamed together.
  // Without a NOTIFY, QML bindings to these properties would warn that they depend on
  // non-notifiable properties.
  void bridgeNameChanged();
  void toolChanged();
  void fromNetworkChanged();
  void toNetworkChanged();
  void maxAmountInChanged();
  void amountInChanged();
  void amountOutChanged();
  void gasAmountChanged();
  void gasFeesChanged();
  void tokenFeesChanged();
  void costChanged();
  void estimatedTimeChanged();
  void amountInLockedChanged();
  void isFirstSimpleTxChanged();
  void isFirstBridgeTxChanged();
  void approvalRequiredChanged();
  void approvalGasFeesChanged();
  void approvalAmountRequiredChanged();
  void approvalContractAddressChanged();
  void slippagePercentageChanged();
  void txFeeInWeiChanged();
  void txL1FeeInWeiChanged();
  void approvalFeeInWeiChanged();
  void approvalL1FeeInWeiChanged();

 public slots:
  // These names are the READ functions of the properties and, being public slots, can also be
  // called from QML by name. The spelling therefore matters, including the lower-case f of
  // getfromNetwork.
  QString getBridgeName() const;
  QString getTool() const;
  qlonglong getfromNetwork() const;
  qlonglong getToNetwork() const;
  QString getMaxAmountIn() const;
  QString getAmountIn() const;
  QString getAmountOut() const;
  QString getGasAmount() const;
  QVariant getGasFees() const;
  double getTokenFees() const;
  double getCost() const;
  qlonglong getEstimatedTime() const;
  bool getAmountInLocked() const;
  bool getIsFirstSimpleTx() const;
  bool getIsFirstBridgeTx() const;
  bool getApprovalRequired() const;
  double getApprovalGasFees() const;
  QString getApprovalAmountRequired() const;
  QString getApprovalContractAddress() const;
  double getSlippagePercentage() const;
  QString getTxFeeInWei() const;
  QString getTxL1FeeInWei() const;
  QString getApprovalFeeInWei() const;
  QString getApprovalL1FeeInWei() const;

 private:
  // Const, so no method can alter a route QML is already showing. Different figures mean new
  // items, handed to SuggestedRouteModel::setItems.
  const SuggestedRoute m_fields;
};

}  // namespace send
