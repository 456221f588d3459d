// The send form's sums: Max (the balance less the fee of a native send, never a wrapped
// amount), fees added up, a dapp's most it may pay, values in the currency, and an
// address shown in its EIP-55 form.
#include <gtest/gtest.h>

#include "qml_bridge/qml_types/send_form.h"

namespace {

TEST(SendFormSums, MaxIsTheBalanceLessTheFeeOnlyWhenTheAssetPaysIt) {
  const qml_types::SendForm form;
  struct Case {
    const char* balance;
    const char* fee;
    bool paysFee;
    const char* max;
  };
  const Case cases[] = {
      {"1500000000000000000", "42000000000000", true, "1499958000000000000"},
      {"1500000000000000000", "42000000000000", false, "1500000000000000000"},
      {"0x14d1120d7b160000", "0xa", true, "1499999999999999990"},
      // A fee above the balance leaves nothing to send, never a wrapped huge amount.
      {"1000", "1001", true, "0"},
      {"", "5", true, "0"},
      {"250000000", "", true, "250000000"},
      // Balances beyond 64 bits stay exact.
      {"340282366920938463463374607431768211456", "1", true, "340282366920938463463374607431768211455"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(form.maxAmount(c.balance, c.fee, c.paysFee).toStdString(), c.max) << c.balance << " - " << c.fee;
  EXPECT_EQ(form.sumWei({"21000", "0x10", "", "not a number"}).toStdString(), "21016");
  EXPECT_EQ(form.addBaseUnits("500000000000000000", "42000000000000").toStdString(), "500042000000000000");
  EXPECT_DOUBLE_EQ(form.valueOf("500000000000000000", 18, 2000.0), 1000.0);
  // A dapp's gas limit by its price per gas; a product past 256 bits does not wrap to a small fee.
  EXPECT_EQ(form.productOf("0x2dc6c0", "0x77359400").toStdString(), "6000000000000000");
  EXPECT_EQ(form.productOf("0x" + QString(64, 'f'), "0x2").toStdString(),
            "115792089237316195423570985008687907853269984665640564039457584007913129639935");
  EXPECT_EQ(form.productOf("0x0", "0x" + QString(64, 'f')).toStdString(), "0");
  EXPECT_EQ(form.shownAddress("0x5aaeb6053f3e94c9b9a09f33669435e7ef1beaed").toStdString(),
            "0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAed");
  EXPECT_EQ(form.shownAddress("0x1234").toStdString(), "0x1234");
  // Shortened: the checksummed form's ends; a short text, a name or a prefixed address as
  // they came, the long ones shortened.
  const struct {
    const char* text;
    const char* shortened;
  } shortCases[] = {{"0x5aaeb6053f3e94c9b9a09f33669435e7ef1beaed", "0x5aAe\u2026eAed"},
                    {"0x5AAEB6053F3E94C9B9A09F33669435E7EF1BEAED", "0x5aAe\u2026eAed"},
                    {"0x1234", "0x1234"},
                    {"alice.eth", "alice.eth"},
                    {"123456789012", "123456789012"},
                    {"eth:0x5aaeb6053f3e94c9b9a09f33669435e7ef1beaed", "eth:0x\u2026eaed"},
                    {"", ""}};
  for (const auto& c : shortCases)
    EXPECT_EQ(form.shortAddress(QString::fromUtf8(c.text)), QString::fromUtf8(c.shortened)) << c.text;
  // What an ENS lookup answers counts only as a plain address.
  EXPECT_EQ(form.plainAddress(" 0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAed").toStdString(),
            "0x5aaeb6053f3e94c9b9a09f33669435e7ef1beaed");
  for (const char* other : {"", "0x1234", "eth:0x5aaeb6053f3e94c9b9a09f33669435e7ef1beaed", "alice.eth",
                            "0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAeD"})
    EXPECT_EQ(form.plainAddress(other).toStdString(), "") << other;
  EXPECT_DOUBLE_EQ(form.valueOf("", 18, 2000.0), 0.0);
}

}  // namespace
