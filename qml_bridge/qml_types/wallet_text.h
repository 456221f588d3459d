// The wallet's texts, written once in C++ for every screen that shows an amount, a fee
// or the kind of a row (QML: import Veltrix.Chat, then WalletText.money(balance)).
// Stateless: every answer follows from its arguments alone (amount_format.h).
#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace qml_types {

class WalletText : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  explicit WalletText(QObject* parent = nullptr);
  ~WalletText() override;

  // A currency amount (a CurrencyAmount, or an object with the members amount, symbol,
  // displayDecimals and stripTrailingZeroes) in its currency: "$3,750.00", "1.5 ETH";
  // "" for none.
  Q_INVOKABLE QString money(const QVariant& amount) const;
  // The same from its parts.
  Q_INVOKABLE QString moneyOf(double amount, const QString& symbol, int decimals, bool stripTrailingZeroes) const;
  // A number with grouped thousands and `decimals` digits after the point: "1,234.50".
  Q_INVOKABLE QString number(double value, int decimals, bool stripTrailingZeroes) const;
  // A change in percent: "+1.80%", "-2.40%", "0.00%"; "" when it is not a number.
  Q_INVOKABLE QString change(double percent) const;
  // Base units (decimal digits, or "0x" hexadecimal) in whole units, rounded to
  // `shownDecimals` (all when negative), thousands grouped: "1.5" for 1.5e18 with 18.
  Q_INVOKABLE QString units(const QString& baseUnits, int decimals, int shownDecimals) const;
  // The same exactly and without groups, as a field shows it for editing: "1000.5".
  Q_INVOKABLE QString plainUnits(const QString& baseUnits, int decimals) const;
  // Base units exactly, grouped, with the token's symbol: "0.5 ETH", "1,000 VLX".
  Q_INVOKABLE QString tokens(const QString& baseUnits, int decimals, const QString& symbol) const;
  // Wei as ether, to six decimals.
  Q_INVOKABLE QString ether(const QString& wei) const;
  // A fee in wei in the chain's own currency: "0.000042 ETH".
  Q_INVOKABLE QString fee(const QString& wei, const QString& nativeSymbol) const;
  // A typed amount in whole units as base units; "" when it is none (amount_format.h).
  Q_INVOKABLE QString baseUnits(const QString& wholeUnits, int decimals) const;
  // The reason a form shows for a route the router did not find (route_error_text.h).
  Q_INVOKABLE QString routeErrorText(const QString& errCode, const QString& errDescription,
                                     const QString& fallback = QString()) const;
  // The kind of a send's error text: none, declined by the user, or another failure
  // (a SendFailure value).
  Q_INVOKABLE int sendFailure(const QString& error) const;
  // Whether an activity row of that type is read from its incoming side: a receipt.
  Q_INVOKABLE bool isIncomingType(int activityType) const;
  // The activity types that read as this one does (received, or sent), among those the
  // filter offers: what the filter asks for to show the rows of that kind.
  Q_INVOKABLE QVariantList activityTypesLike(int activityType) const;
  // The status an activity row shows for its code: Failed, Pending, or Complete for
  // complete and finalized alike (an ActivityStatus value).
  Q_INVOKABLE int shownActivityStatus(int activityStatus) const;
  // The statuses that show as this one does, among those the filter offers.
  Q_INVOKABLE QVariantList activityStatusesLike(int activityStatus) const;
};

}  // namespace qml_types
