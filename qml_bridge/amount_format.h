// How the wallet writes amounts, in one place for every screen: money in its currency
// ("$3,750.00", "1.5 ETH"), whole units from base units of any width (wei as ether,
// exactly, beyond 64 bits), typed whole units back to base units, and a fee in the
// chain's own currency. Digits are grouped by thousands with "," and a "." before the
// fraction, whatever the system's language. Free of state; any thread.
#pragma once

#include <QString>

namespace bridge {

// Whether a currency's symbol is written after the number, with a space: a code of two
// or more letters ("USD", "ETH"); a sign ("$", "€", "") goes before it, touching.
bool symbolFollowsAmount(const QString& symbol);

// A number with its thousands grouped and `decimals` digits after the point (0 to 16),
// trailing zeroes of the fraction (and then the point) dropped when `stripTrailingZeroes`.
// A value that is not finite reads "".
QString groupedNumber(double value, int decimals, bool stripTrailingZeroes);

// An amount in its currency: the grouped number with the symbol where the currency puts it.
QString moneyText(double amount, const QString& symbol, int decimals, bool stripTrailingZeroes);

// A change in percent, as every screen writes a price's change over a period: two
// decimals, a "+" before a rise, the sign touching the number and "%" touching it after:
// "+1.80%", "-2.40%", "0.00%" (also for a change that rounds to nothing). A value that is
// not finite reads "".
QString changeText(double percent);

// Base units ("1500000000000000000", or "0x"-prefixed hexadecimal) as whole units of a
// currency with `decimals` decimals, rounded half up to `shownDecimals` digits after the
// point (all of them when negative), trailing zeroes dropped, thousands grouped when
// `grouped`: "1.5" for 1.5e18 with 18. The empty text is zero; a text that is not a whole
// number reads "".
QString unitsText(const QString& baseUnits, int decimals, int shownDecimals, bool grouped = true);

// Base units as an exact amount of a token with its symbol where money puts it:
// "0.5 ETH" for 5e17 with 18 decimals and "ETH", "1,000 VLX"; the number alone without a
// symbol, "" for a text that is not a whole number.
QString tokensText(const QString& baseUnits, int decimals, const QString& symbol);

// Wei as ether, to six decimals: "0.000042" for 42000000000000.
QString etherText(const QString& wei);

// A fee in wei as an amount of the chain's native currency: "0.000042 ETH"; the number
// alone when the symbol is not known.
QString feeText(const QString& wei, const QString& nativeSymbol);

// A typed amount in whole units ("0.5", "12", ".25") as base units in decimal digits
// ("500000000000000000" with 18 decimals), without rounding. "" for a text that is not
// a plain non-negative decimal, that has more fraction digits than `decimals`, or that
// is zero.
QString baseUnitsText(const QString& wholeUnits, int decimals);

}  // namespace bridge
