#include "qml_bridge/visible_text.h"

#include <QChar>

namespace bridge {

namespace {

bool marked(char32_t code, TextLines lines) {
  if (lines == TextLines::MultiLine && (code == U'\n' || code == U'\t')) return false;
  if (code < 0x20 || (code >= 0x7f && code <= 0x9f)) return true;
  if (code == 0x2028 || code == 0x2029) return true;
  return QChar::category(code) == QChar::Other_Format;
}

void appendMark(QString& out, char32_t code) {
  if (code == 0) {
    out += QStringLiteral("<NUL>");
    return;
  }
  out += QStringLiteral("<U+%1>").arg(static_cast<uint>(code), 4, 16, QLatin1Char('0')).toUpper();
}

}  // namespace

QString visibleText(const QString& text, TextLines lines) {
  QString out;
  out.reserve(text.size());
  const qsizetype size = text.size();
  for (qsizetype i = 0; i < size; ++i) {
    const QChar c = text.at(i);
    char32_t code = c.unicode();
    qsizetype width = 1;
    if (c.isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate()) {
      code = QChar::surrogateToUcs4(c, text.at(i + 1));
      width = 2;
    } else if (c.isSurrogate()) {
      appendMark(out, code);
      continue;
    }
    if (marked(code, lines))
      appendMark(out, code);
    else
      out += text.mid(i, width);
    i += width - 1;
  }
  return out;
}

}  // namespace bridge
