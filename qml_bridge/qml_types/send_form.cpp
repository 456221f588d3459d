/*
 * Works out amounts and reads addresses for the send form, text in and mostly text out. Amounts
 * pass through amountOf into UInt256, are worked on there and go back as decimal text, so a double
 * enters only in valueOf. Recipient and address texts pass through the global ::readRecipient, and
 * its result decides whether a method answers with an address, the original text or nothing.
 */
#include "qml_bridge/qml_types/send_form.h"

#include <cmath>

#include "core/utils/amounts.h"
#include "core/utils/uint256.h"
#include "core/utils/recipient_text.h"
#include "qml_bridge/boundary_guard.h"

namespace qml_types {

namespace {

// Base units as the backend writes them, decimal or "0x" hexadecimal; anything else is 0.
UInt256 amountOf(const QString& text) {
  // Trimming comes first because the prefix test looks at the very first characters; "0x10" gives
  // 16 and "10" gives 10.
  const std::string digits = text.trimmed().toStdString();
  if (!digits.starts_with("0x") && !digits.starts_with("0X")) return parseUInt256OrZero(digits);
  // A malformed hexadecimal text counts as 0 here, so the exception does not end the whole
  // calculation.
  try {
    return UInt256::fromHex(digits);
  } catch (const std::exception&) {
    return UInt256();
  }
}

}  // namespace

SendForm::SendForm(QObject* parent) : QObject(parent) {}
SendForm::~SendForm() = default;

QVariantMap SendForm::readRecipient(const QString& text, const QStringList& shortNames) const {
  BRIDGE_SLOT {
    std::vector<std::string> names;
    names.reserve(std::size_t(shortNames.size()));
    for (const QString& name : shortNames) names.push_back(name.toStdString());
    const RecipientText read = ::readRecipient(text.toStdString(), names);
    QStringList prefixes;
    for (const auto& prefix : read.prefixes) prefixes << QString::fromStdString(prefix);
    return QVariantMap{
        {"ok", read.ok()},
        {"empty", read.problem == RecipientProblem::Empty},
        {"isEnsName", !read.ensName.empty()},
        {"address", QString::fromStdString(read.address)},
        {"checksummed", QString::fromStdString(read.checksummed)},
        {"ensName", QString::fromStdString(read.ensName)},
        {"prefixes", prefixes},
        {"problem", QString::fromStdString(recipientProblemText(read.problem))},
    };
  };
}

QString SendForm::sumWei(const QStringList& weiTexts) const {
  BRIDGE_SLOT {
    UInt256 sum;
    for (const QString& text : weiTexts) sum = saturatingAdd(sum, amountOf(text));
    return QString::fromStdString(sum.toDecimal());
  };
}

// The fee is compared before subtracting because the values are unsigned: balance 100 and fee 30
// give "70", fee 130 gives "0".
QString SendForm::maxAmount(const QString& balanceBaseUnits, const QString& feeWei, bool paysFee) const {
  BRIDGE_SLOT {
    const UInt256 balance = amountOf(balanceBaseUnits);
    const UInt256 fee = paysFee ? amountOf(feeWei) : UInt256();
    return QString::fromStdString(fee > balance ? std::string("0") : (balance - fee).toDecimal());
  };
}

QString SendForm::addBaseUnits(const QString& a, const QString& b) const {
  BRIDGE_SLOT { return QString::fromStdString(saturatingAdd(amountOf(a), amountOf(b)).toDecimal()); };
}

// Overflow shows when dividing the product by x does not give y back: 2^255 times 2 wraps to 0,
// and 0 / 2^255 is not 2, so the largest value is returned. The test for x being zero must come
// first, as it guards the division.
QString SendForm::productOf(const QString& a, const QString& b) const {
  BRIDGE_SLOT {
    const UInt256 x = amountOf(a);
    const UInt256 y = amountOf(b);
    const UInt256 product = x * y;
    const bool wrapped = x != UInt256() && product / x != y;
    return QString::fromStdString((wrapped ? UInt256::fromLimbs({~0ULL, ~0ULL, ~0ULL, ~0ULL}) : product).toDecimal());
  };
}

namespace {

// A text with chain prefixes stays as it came, since the checksummed address alone would drop
// them; an ENS name has no address to show.
QString checksummedOrAsItCame(const QString& text) {
  const RecipientText read = ::readRecipient(text.toStdString(), {});
  return read.ok() && read.prefixes.empty() && !read.address.empty() ? QString::fromStdString(read.checksummed) : text;
}

}  // namespace

QString SendForm::shownAddress(const QString& text) const {
  BRIDGE_SLOT { return checksummedOrAsItCame(text); };
}

// A 42-character address becomes 6 + 1 + 4 = 11 characters.
QString SendForm::shortAddress(const QString& text) const {
  BRIDGE_SLOT {
    const QString shown = checksummedOrAsItCame(text);
    return shown.size() > 12 ? shown.left(6) + QChar(0x2026) + shown.right(4) : shown;
  };
}

QString SendForm::plainAddress(const QString& text) const {
  BRIDGE_SLOT {
    const RecipientText read = ::readRecipient(text.toStdString(), {});
    return read.ok() && read.prefixes.empty() ? QString::fromStdString(read.address) : QString();
  };
}

// The largest 256-bit number has 78 digits, so 77 decimals still leave one whole digit. The point
// is placed on the exact integer before the conversion to double: "1500000000000000000" with 18
// decimals and a price of 2000 reads as 1.5 and gives 3000.
double SendForm::valueOf(const QString& baseUnits, int decimals, double price) const {
  BRIDGE_SLOT {
    if (baseUnits.isEmpty() || decimals < 0 || decimals > 77 || !std::isfinite(price)) return 0.0;
    return QString::fromStdString(toDecimalString(amountOf(baseUnits), decimals)).toDouble() * price;
  };
}

}  // namespace qml_types
