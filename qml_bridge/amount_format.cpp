/*
 * Converts amounts between numbers, base-unit integers and the text shown or typed for them.
 * Floating-point values go through a fixed locale for rounding and grouping, while base units stay
 * in arbitrary-precision integers or digit strings, so no digit is lost to a double. The token,
 * ether and fee texts build on one base-unit formatter, and the money and percentage texts on one
 * number formatter. Failure travels as an empty string, which the wrappers pass on before adding a
 * symbol.
 */
#include "qml_bridge/amount_format.h"

#include <QLocale>
#include <QRegularExpression>

#include <boost/multiprecision/cpp_int.hpp>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace bridge {

namespace {

using Integer = boost::multiprecision::cpp_int;

// Far wider than any amount the chains carry (2^256 has 78 digits), and short enough
// that a pasted text cannot make the arithmetic costly.
constexpr int kMaxDigits = 512;
// Bounds the loop in pow10 and the zero padding of the digit strings.
constexpr int kMaxDecimals = 255;

// The fixed locale guarantees the "." that dropTrailingZeroes looks for, whatever the system is
// set to.
const QLocale& groupingLocale() {
  static const QLocale locale(QLocale::English, QLocale::UnitedStates);
  return locale;
}

void dropTrailingZeroes(QString& text) {
  // Without this test a whole number would lose its own zeroes: "1,000" would become "1,". With
  // it, "1.50" becomes "1.5" and "2.00" becomes "2".
  if (!text.contains(u'.')) return;
  while (text.endsWith(u'0')) text.chop(1);
  if (text.endsWith(u'.')) text.chop(1);
}

// Reads unsigned decimal or 0x-prefixed hexadecimal. Blank text is zero, but "0x" without digits,
// a sign, a point or an inner space gives no value, and so does a text longer than kMaxDigits,
// leading zeroes included.
std::optional<Integer> integerOf(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return Integer(0);
  const bool hex = trimmed.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
  const QString digits = hex ? trimmed.mid(2) : trimmed;
  if (digits.isEmpty() || digits.size() > kMaxDigits) return std::nullopt;
  Integer value = 0;
  for (const QChar c : digits) {
    int digit = -1;
    if (c >= u'0' && c <= u'9')
      digit = c.unicode() - u'0';
    else if (hex && c >= u'a' && c <= u'f')
      digit = c.unicode() - u'a' + 10;
    else if (hex && c >= u'A' && c <= u'F')
      digit = c.unicode() - u'A' + 10;
    if (digit < 0) return std::nullopt;
    value = value * (hex ? 16 : 10) + digit;
  }
  return value;
}

Integer pow10(int exponent) {
  Integer result = 1;
  for (int i = 0; i < exponent; ++i) result *= 10;
  return result;
}

QString withGroups(const QString& whole) {
  QString out;
  const qsizetype n = whole.size();
  for (qsizetype i = 0; i < n; ++i) {
    // A comma goes wherever a multiple of three digits remains: for "1234567" before the 2 and
    // before the 5. The input must be bare digits, as a sign would be counted as one.
    if (i > 0 && (n - i) % 3 == 0) out += u',';
    out += whole[i];
  }
  return out;
}

}  // namespace

bool symbolFollowsAmount(const QString& symbol) {
  // A symbol with a digit or a sign in it, such as "US$", does not match and is written before the
  // number.
  static const QRegularExpression code(QStringLiteral("^[A-Za-z]{2,}$"));
  return code.match(symbol).hasMatch();
}

QString groupedNumber(double value, int decimals, bool stripTrailingZeroes) {
  if (!std::isfinite(value)) return QString();
  QString text = groupingLocale().toString(value, 'f', std::clamp(decimals, 0, 16));
  if (stripTrailingZeroes) dropTrailingZeroes(text);
  return text;
}

QString moneyText(double amount, const QString& symbol, int decimals, bool stripTrailingZeroes) {
  const QString digits = groupedNumber(amount, decimals, stripTrailingZeroes);
  if (digits.isEmpty() || symbol.isEmpty()) return digits;
  return symbolFollowsAmount(symbol) ? digits + u' ' + symbol : symbol + digits;
}

QString changeText(double percent) {
  if (!std::isfinite(percent)) return QString();
  // Rounded first, so that a fall too small to show reads as no change, not "-0.00%".
  const double shown = std::round(percent * 100) / 100;
  // A finite but huge percentage can overflow to infinity when multiplied by 100, hence the second
  // test.
  if (!std::isfinite(shown)) return QString();
  const QString digits = groupedNumber(shown == 0 ? 0.0 : shown, 2, false);
  // A fall needs no prefix, because its digits already start with "-".
  return (shown > 0 ? QStringLiteral("+") : QString()) + digits + u'%';
}

QString unitsText(const QString& baseUnits, int decimals, int shownDecimals, bool grouped) {
  const std::optional<Integer> parsed = integerOf(baseUnits);
  if (!parsed || decimals < 0 || decimals > kMaxDecimals) return QString();
  Integer value = *parsed;
  int places = decimals;
  if (shownDecimals >= 0 && shownDecimals < decimals) {
    const Integer step = pow10(decimals - shownDecimals);
    // Adding half a step before the integer division rounds half up. With 6 decimals and 2 shown
    // the step is 10000: 1235000 becomes 1240000 / 10000 = 124, later written "1.24", while
    // 1234567 becomes 123.
    value = (value + step / 2) / step;
    places = shownDecimals;
  }
  std::string digits = value.str();
  // Pads so that at least one digit is left for the whole part. With 6 places "42" becomes
  // "0000042", which splits into "0" and "000042".
  if (digits.size() <= std::size_t(places)) digits.insert(0, std::size_t(places) + 1 - digits.size(), '0');
  const QString all = QString::fromStdString(digits);
  const QString whole = all.left(all.size() - places);
  QString text = (grouped ? withGroups(whole) : whole);
  if (places > 0) {
    text += u'.' + all.right(places);
    dropTrailingZeroes(text);
  }
  return text;
}

QString tokensText(const QString& baseUnits, int decimals, const QString& symbol) {
  // The negative count of shown decimals asks for the exact amount, without rounding.
  const QString digits = unitsText(baseUnits, decimals, -1);
  if (digits.isEmpty() || symbol.isEmpty()) return digits;
  return symbolFollowsAmount(symbol) ? digits + u' ' + symbol : symbol + digits;
}

// Amounts under 500000000000 wei, half of the last shown decimal, read "0".
QString etherText(const QString& wei) { return unitsText(wei, 18, 6); }

QString feeText(const QString& wei, const QString& nativeSymbol) {
  const QString ether = etherText(wei);
  if (ether.isEmpty() || nativeSymbol.isEmpty()) return ether;
  // The native symbol follows the number whatever its form, unlike in tokensText.
  return ether + u' ' + nativeSymbol;
}

QString baseUnitsText(const QString& wholeUnits, int decimals) {
  static const QRegularExpression plain(QStringLiteral("^([0-9]*)(?:\\.([0-9]*))?$"));
  const QRegularExpressionMatch m = plain.match(wholeUnits.trimmed());
  if (!m.hasMatch() || decimals < 0 || decimals > kMaxDecimals) return QString();
  const QString whole = m.captured(1);
  const QString fraction = m.captured(2);
  // Refuses a lone ".", which the pattern lets through. Trailing zeroes count as fraction digits,
  // so "1.50" is refused for a currency with one decimal.
  if ((whole.isEmpty() && fraction.isEmpty()) || fraction.size() > decimals) return QString();
  // Moves the point by joining strings, so no arithmetic can round. With 3 decimals "0.5" becomes
  // "0" + "5" + "00" = "0500", and cutting the leading zeroes leaves "500". Zero loses all its
  // digits and so gives the empty text.
  QString digits = whole + fraction + QString(decimals - fraction.size(), u'0');
  qsizetype zeroes = 0;
  while (zeroes < digits.size() && digits[zeroes] == u'0') ++zeroes;
  return digits.mid(zeroes);
}

}  // namespace bridge
