// The wallet's amount texts: one form of money whatever the screen (a sign before the
// number, a code after it), base units of any width written exactly (wei as ether,
// one wei, zero, values past 64 and 256 bits), typed amounts back to base units, and
// fees in the chain's own currency; and the same answers through the QML singleton,
// which also words a route error and names a send's failure by an enum.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>

#include <cmath>
#include <limits>
#include <memory>

#include "qml_bridge/amount_format.h"
#include "qml_warnings_fixture.h"
#include "services/wallet_common/currency_amount.h"

namespace {

struct MoneyCase {
  double amount;
  const char* symbol;
  int decimals;
  bool strip;
  const char* expected;
};

TEST(AmountFormat, MoneyPutsASignBeforeTheNumberAndACodeAfterIt) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const MoneyCase cases[] = {
      {3750, "$", 2, false, "$3,750.00"},
      {3750, "€", 2, false, "€3,750.00"},
      {3750, "USD", 2, false, "3,750.00 USD"},
      {1.5, "ETH", 4, true, "1.5 ETH"},
      {2, "ETH", 4, true, "2 ETH"},
      {1234567.891, "", 2, false, "1,234,567.89"},
      {0, "$", 2, false, "$0.00"},
      {0, "", 0, true, "0"},
      {0.1 + 0.2, "ETH", 8, true, "0.3 ETH"},
      {1e-12, "ETH", 40, true, "0.000000000001 ETH"},
      // A one-letter code or a sign of letters and marks goes before, as "$" does.
      {5, "A$", 2, false, "A$5.00"},
      {nan, "$", 2, false, ""},
      {std::numeric_limits<double>::infinity(), "ETH", 2, false, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(bridge::moneyText(c.amount, QString::fromUtf8(c.symbol), c.decimals, c.strip).toStdString(), c.expected)
        << c.amount << " " << c.symbol;
  }
}

TEST(AmountFormat, AChangeInPercentHasItsSignOnlyWhenItShowsOne) {
  const struct {
    double percent;
    const char* expected;
  } cases[] = {
      {1.8, "+1.80%"},
      {-2.4, "-2.40%"},
      {0, "0.00%"},
      // Too small to show: no change, neither "+0.00%" nor "-0.00%".
      {0.004, "0.00%"},
      {-0.001, "0.00%"},
      {12.345678, "+12.35%"},
      {1234.5, "+1,234.50%"},
      {std::numeric_limits<double>::quiet_NaN(), ""},
      {-std::numeric_limits<double>::infinity(), ""},
      {1e307, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(bridge::changeText(c.percent).toStdString(), c.expected) << c.percent;
}

struct UnitsCase {
  const char* base;
  int decimals;
  int shown;
  bool grouped;
  const char* expected;
};

TEST(AmountFormat, BaseUnitsReadExactlyInWholeUnits) {
  const UnitsCase cases[] = {
      {"1500000000000000000", 18, -1, true, "1.5"},
      {"1", 18, -1, true, "0.000000000000000001"},
      {"0", 18, -1, true, "0"},
      {"", 18, -1, true, "0"},
      {"0x14d1120d7b160000", 18, -1, true, "1.5"},
      {"0X0", 18, -1, true, "0"},
      // Past 64 bits: 2^64 wei, and the largest 256-bit value.
      {"18446744073709551616", 18, -1, true, "18.446744073709551616"},
      {"115792089237316195423570985008687907853269984665640564039457584007913129639935", 18, -1, true,
       "115,792,089,237,316,195,423,570,985,008,687,907,853,269,984,665,640,564,039,457.584007913129639935"},
      // Past 256 bits, as a pasted text may be: written, not wrapped.
      {"1157920892373161954235709850086879078532699846656405640394575840079131296399360", 18, 0, true,
       "1,157,920,892,373,161,954,235,709,850,086,879,078,532,699,846,656,405,640,394,576"},
      {"1234567000000000000000000", 18, -1, true, "1,234,567"},
      {"1234567000000000000000000", 18, -1, false, "1234567"},
      {"1000500000000", 9, -1, false, "1000.5"},
      {"300000000000", 9, -1, false, "300"},
      {"42", 0, -1, true, "42"},
      // Rounded half up to the digits shown, trailing zeroes dropped.
      {"42000000000000", 18, 6, true, "0.000042"},
      {"499999999999", 18, 6, true, "0"},
      {"500000000000", 18, 6, true, "0.000001"},
      {"999999500000000000", 18, 6, true, "1"},
      {"1", 18, 6, true, "0"},
      // Not a whole number, or no decimals to speak of.
      {"1.5", 18, -1, true, ""},
      {"-1", 18, -1, true, ""},
      {"0x", 18, -1, true, ""},
      {"0xg1", 18, -1, true, ""},
      {"12ab", 18, -1, true, ""},
      {"1", -1, -1, true, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(bridge::unitsText(QString::fromLatin1(c.base), c.decimals, c.shown, c.grouped).toStdString(), c.expected)
        << c.base << " /10^" << c.decimals << " to " << c.shown;
  }
  EXPECT_EQ(bridge::etherText("42000000000000").toStdString(), "0.000042");
  EXPECT_EQ(bridge::etherText("1234567890000000000000").toStdString(), "1,234.56789");
}

TEST(AmountFormat, AFeeIsWrittenInTheChainsOwnCurrency) {
  EXPECT_EQ(bridge::feeText("42000000000000", "ETH").toStdString(), "0.000042 ETH");
  EXPECT_EQ(bridge::feeText("21000000000000000", "POL").toStdString(), "0.021 POL");
  EXPECT_EQ(bridge::feeText("0", "xDAI").toStdString(), "0 xDAI");
  EXPECT_EQ(bridge::feeText("42000000000000", "").toStdString(), "0.000042");
  EXPECT_EQ(bridge::feeText("not wei", "ETH").toStdString(), "");
}

TEST(AmountFormat, TokensReadExactlyWithTheirSymbolWhereMoneyPutsIt) {
  EXPECT_EQ(bridge::tokensText("500000000000000000", 18, "ETH").toStdString(), "0.5 ETH");
  EXPECT_EQ(bridge::tokensText("1500000000000000000000", 18, "VLX").toStdString(), "1,500 VLX");
  EXPECT_EQ(bridge::tokensText("1500000000000000000001", 18, "VLX").toStdString(), "1,500.000000000000000001 VLX");
  EXPECT_EQ(bridge::tokensText("250", 2, "$").toStdString(), "$2.5");
  EXPECT_EQ(bridge::tokensText("42", 0, "").toStdString(), "42");
  EXPECT_EQ(bridge::tokensText("1.5", 18, "ETH").toStdString(), "");
}

struct TypedCase {
  const char* typed;
  int decimals;
  const char* expected;
};

TEST(AmountFormat, TypedAmountsBecomeBaseUnitsWithoutRounding) {
  const TypedCase cases[] = {
      {"0.5", 18, "500000000000000000"},
      {"1", 18, "1000000000000000000"},
      {".25", 2, "25"},
      {"12.", 2, "1200"},
      {" 3.1 ", 6, "3100000"},
      {"0.000000000000000001", 18, "1"},
      {"123456789012345678901234567890", 18, "123456789012345678901234567890000000000000000000"},
      {"007", 0, "7"},
      // Zero, more fraction digits than the token has, or no plain number: nothing.
      {"0", 18, ""},
      {"0.000", 18, ""},
      {"0.0000000000000000001", 18, ""},
      {"", 18, ""},
      {".", 18, ""},
      {"-1", 18, ""},
      {"1e3", 18, ""},
      {"1,5", 18, ""},
      {"١", 0, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(bridge::baseUnitsText(QString::fromUtf8(c.typed), c.decimals).toStdString(), c.expected)
        << "'" << c.typed << "' with " << c.decimals;
  }
}

// QML reaches the same answers through the singleton, from the program's amount
// objects as from plain ones, and asks it which activity types are receipts, which codes
// a filter of a kind or a status asks for, and how a status reads.
TEST(AmountFormat, TheSingletonAnswersQml) {
  bridge_test::QmlWarnings warnings;
  QQmlEngine engine;
  const auto balance = wallet_common::newCurrencyAmount(3750, "usd", "$", 2, false);
  QQmlComponent component(&engine);
  component.setData(R"(
import QtQml
import Veltrix.Chat
QtObject {
  property var balance
  function run() {
    return [WalletText.money(balance),
            WalletText.money({ amount: 1.5, symbol: "ETH", displayDecimals: 4, stripTrailingZeroes: true }),
            WalletText.money(null),
            WalletText.fee("42000000000000", "POL"),
            WalletText.baseUnits("0.5", 18),
            WalletText.plainUnits("1000500000000", 9),
            [0, 1, 2, 6, 7, -1, 256].map(t => WalletText.isIncomingType(t)).join(","),
            [ActivityType.Receive, ActivityType.Send, 6].map(t => WalletText.activityTypesLike(t).join(" ")).join(","),
            [ActivityStatus.Pending, ActivityStatus.Complete, ActivityStatus.Finalized, ActivityStatus.Failed]
                .map(s => WalletText.activityStatusesLike(s).join(" ")).join(","),
            [0, 1, 2, 3, 9].map(s => WalletText.shownActivityStatus(s)).join(","),
            WalletText.routeErrorText("WR-002", '{"token":"POL","chainId":137}'),
            WalletText.routeErrorText("", "", "no route"),
            [WalletText.sendFailure("") === SendFailure.None,
             WalletText.sendFailure("authenticationCanceled") === SendFailure.Cancelled,
             WalletText.sendFailure("insufficient funds") === SendFailure.Other].join(","),
            WalletText.tokens("1500000000000000000000", 18, "VLX"),
            WalletText.change(-2.4)]
  }
}
)",
                    QUrl("qrc:/amount_format_test.qml"));
  std::unique_ptr<QObject> root(component.create());
  ASSERT_NE(root, nullptr) << component.errorString().toStdString();
  root->setProperty("balance", QVariant::fromValue<QObject*>(balance.get()));
  QVariant result;
  QMetaObject::invokeMethod(root.get(), "run", Q_RETURN_ARG(QVariant, result));
  const QStringList texts = result.toStringList();
  EXPECT_EQ(texts, (QStringList{"$3,750.00", "1.5 ETH", "", "0.000042 POL", "500000000000000000", "1000.5",
                                "false,true,false,true,false,false,false", "1 6,0 2 3 4 5 7 8 9,1 6", "1,2 3,2 3,0",
                                "0,1,2,2,2",
                                "not enough POL to pay the fees on chain 137", "no route", "true,true,true",
                                "1,500 VLX", "-2.40%"}));
  EXPECT_TRUE(warnings.lines().isEmpty()) << warnings.lines().join("\n").toStdString();
}

}  // namespace
