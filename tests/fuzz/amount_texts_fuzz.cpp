// The wallet's amount texts on any input: base units (decimal or "0x" hexadecimal, from
// the backend) written as whole units, and typed whole units read back into base units.
// A written amount is grouped digits with at most the decimals asked for and no
// trailing zero; written without groups and read back, decimal base units give the same
// digits; a typed amount reads as digits without a leading zero, or as nothing.
#include <cstdint>
#include <string>
#include <vector>

#include <QString>

#include "fuzz_inputs.h"
#include "key_checks.h"
#include "qml_bridge/amount_format.h"

std::vector<fuzz::GeneratedInput> fuzzGeneratedInputs() {
  using fuzz::repeated;
  return {
      {"long-wei", "\x12\x06" + std::string(fuzz::kHugeCount, '9')},
      {"long-hex", "\x12\x06" "0x" + std::string(fuzz::kHugeCount, 'f')},
      {"long-typed", "\x12\xff" "1." + std::string(fuzz::kHugeCount, '5')},
      {"many-points", "\x06\x06" + repeated("1.", fuzz::kHugeCount / 2)},
  };
}

namespace {

bool isWritten(const QString& text, int shown) {
  const qsizetype point = text.indexOf(u'.');
  const QString whole = point < 0 ? text : text.left(point);
  for (qsizetype i = 0; i < whole.size(); ++i) {
    const bool comma = (whole.size() - i) % 4 == 0;
    if (comma ? whole[i] != u',' : !whole[i].isDigit()) return false;
  }
  if (point < 0) return !whole.isEmpty();
  const QString fraction = text.mid(point + 1);
  if (fraction.isEmpty() || fraction.endsWith(u'0') || (shown >= 0 && fraction.size() > shown)) return false;
  for (const QChar c : fraction)
    if (c < u'0' || c > u'9') return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  // The first byte picks the decimals, the second how many are shown (255: all).
  const int decimals = static_cast<int>(data[0] % 100);
  const int shown = data[1] == 0xff ? -1 : static_cast<int>(data[1] % 40);
  const std::string input(fuzz::asText(data + 2, size - 2));
  const QString text = QString::fromStdString(input);

  const QString written = bridge::unitsText(text, decimals, shown);
  fuzz::require(written.isEmpty() || isWritten(written, shown), "a written amount is grouped digits", input);
  const QString plain = bridge::unitsText(text, decimals, -1, false);
  if (!plain.isEmpty() && !input.empty() && input.find_first_not_of("0123456789") == std::string::npos) {
    std::string digits = input;
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    fuzz::require(bridge::baseUnitsText(plain, decimals).toStdString() == digits,
                  "written and read back, base units stay the same", input);
  }

  const QString base = bridge::baseUnitsText(text, decimals);
  for (const QChar c : base) fuzz::require(c >= u'0' && c <= u'9', "base units are digits", input);
  fuzz::require(base.isEmpty() || base.front() != u'0', "base units have no leading zero", input);
  fuzz::require(bridge::feeText(text, "ETH").isEmpty() == bridge::etherText(text).isEmpty(),
                "a fee is written when its ether is", input);
  return 0;
}
