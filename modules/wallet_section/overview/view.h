// The wallet header's view (QML: walletSectionOverview): the name, address, ENS
// name, colour and emoji of the selected account (or every account's colour), its
// watch-only and can-send flags, the filtered balance in the display currency, and
// the address as a QR code for the receive dialog. The module sets it in one piece;
// each value is announced only when it changed, the balance every time.
#pragma once

#include <QString>
#include <QVariant>

#include <memory>

#include "modules/wallet_section/overview/overview_item.h"
#include "qml_bridge/bridge_object.h"

namespace wallet_common { class CurrencyAmount; }

namespace wallet_overview {

class AccessInterface;

class View : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QVariant name READ getName NOTIFY nameChanged FINAL)
  Q_PROPERTY(QString mixedcaseAddress READ getMixedcaseAddress NOTIFY mixedcaseAddressChanged FINAL)
  Q_PROPERTY(QVariant currencyBalance READ getCurrencyBalance NOTIFY currencyBalanceChanged FINAL)
  Q_PROPERTY(QVariant ens READ getEns NOTIFY ensChanged FINAL)
  Q_PROPERTY(QVariant balanceLoading READ getbalanceLoading NOTIFY balanceLoadingChanged FINAL)
  Q_PROPERTY(QVariant colorId READ getColorId NOTIFY colorIdChanged FINAL)
  Q_PROPERTY(QVariant emoji READ getEmoji NOTIFY emojiChanged FINAL)
  Q_PROPERTY(QVariant isAllAccounts READ getIsAllAccounts NOTIFY isAllAccountsChanged FINAL)
  Q_PROPERTY(QVariant colorIds READ getColorIds NOTIFY colorIdsChanged FINAL)
  Q_PROPERTY(bool isWatchOnlyAccount READ getIsWatchOnlyAccount NOTIFY isWatchOnlyAccountChanged FINAL)
  Q_PROPERTY(bool canSend READ getCanSend NOTIFY canSendChanged FINAL)
  // The address as a QR code, for the receive dialog: a PNG data URL (one pixel per
  // module, a border of two), empty while there is no address.
  Q_PROPERTY(QString addressQrCode READ getAddressQrCode NOTIFY mixedcaseAddressChanged FINAL)

 public:
  explicit View(AccessInterface& delegate, QObject* parent = nullptr);
  ~View() override;

  void load();
  void setData(const OverviewItem& item);
  // Replaced and announced without comparing.
  void setCurrencyBalance(std::shared_ptr<wallet_common::CurrencyAmount> amount);

 signals:
  void nameChanged();
  void mixedcaseAddressChanged();
  void currencyBalanceChanged();
  void ensChanged();
  void balanceLoadingChanged();
  void colorIdChanged();
  void emojiChanged();
  void isAllAccountsChanged();
  void colorIdsChanged();
  void isWatchOnlyAccountChanged();
  void canSendChanged();

 public slots:
  QVariant getName();
  QString getMixedcaseAddress();
  QVariant getCurrencyBalance();
  QVariant getEns();
  QVariant getbalanceLoading();
  QVariant getColorId();
  QVariant getEmoji();
  QVariant getIsAllAccounts();
  QVariant getColorIds();
  bool getIsWatchOnlyAccount();
  bool getCanSend();
  QString getAddressQrCode();

 private:
  AccessInterface& m_delegate;
  QString m_name;
  QString m_mixedcaseAddress;
  std::shared_ptr<wallet_common::CurrencyAmount> m_currencyBalance;
  QString m_ens;
  bool m_balanceLoading = false;
  QString m_colorId;
  QString m_emoji;
  bool m_isAllAccounts = false;
  QString m_colorIds;
  bool m_isWatchOnlyAccount = false;
  bool m_canSend = false;
};

}  // namespace wallet_overview
