#include "qml_bridge/visible_text.h"

#include <QChar>

namespace bridge {

namespace {

// Pictographs and symbols that draw as emoji: what may stand on both sides of a joiner in
// an emoji sequence (a person and a laptop, a rainbow flag).
bool drawsAsEmoji(char32_t code) {
  return (code >= 0x1F000 && code <= 0x1FAFF) || (code >= 0x2190 && code <= 0x21FF) ||
         (code >= 0x2300 && code <= 0x23FF) || (code >= 0x2600 && code <= 0x27BF) ||
         (code >= 0x2B00 && code <= 0x2BFF);
}

// The code point at `i` and its width in UTF-16 units; a lone surrogate is itself.
char32_t codeAt(const QString& text, qsizetype i, qsizetype* width) {
  const QChar c = text.at(i);
  if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
    *width = 2;
    return QChar::surrogateToUcs4(c, text.at(i + 1));
  }
  *width = 1;
  return c.unicode();
}

// The code point that ends just before `end`, and where it starts.
char32_t codeBefore(const QString& text, qsizetype end, qsizetype* start) {
  if (end >= 2 && text.at(end - 1).isLowSurrogate() && text.at(end - 2).isHighSurrogate()) {
    *start = end - 2;
    return QChar::surrogateToUcs4(text.at(end - 2), text.at(end - 1));
  }
  *start = end - 1;
  return text.at(end - 1).unicode();
}

// Whether the joiner at `i` joins two emoji into one (a person and a laptop, a rainbow
// flag): it only draws that sequence and is kept. The variation selector and the skin
// tone of the first emoji may stand before it.
bool joinsEmoji(const QString& text, qsizetype i) {
  if (i + 1 >= text.size()) return false;
  qsizetype width = 0;
  if (!drawsAsEmoji(codeAt(text, i + 1, &width))) return false;
  qsizetype end = i;
  while (end > 0) {
    qsizetype start = 0;
    const char32_t code = codeBefore(text, end, &start);
    if (code != 0xFE0F && (code < 0x1F3FB || code > 0x1F3FF)) return drawsAsEmoji(code);
    end = start;
  }
  return false;
}

bool marked(char32_t code, TextLines lines) {
  if (lines == TextLines::MultiLine && (code == U'\n' || code == U'\t')) return false;
  if (code < 0x20 || (code >= 0x7f && code <= 0x9f)) return true;
  if (code == 0x2028 || code == 0x2029) return true;
  return QChar::category(code) == QChar::Other_Format;
}

void appendMark(QString& out, char32_t code, bool html) {
  const QString mark = code == 0 ? QStringLiteral("NUL")
                                 : QStringLiteral("U+%1").arg(static_cast<uint>(code), 4, 16, QLatin1Char('0')).toUpper();
  out += html ? QStringLiteral("&lt;") + mark + QStringLiteral("&gt;") : QLatin1Char('<') + mark + QLatin1Char('>');
}

QString withMarks(const QString& text, TextLines lines, bool html) {
  QString out;
  out.reserve(text.size());
  const qsizetype size = text.size();
  for (qsizetype i = 0; i < size;) {
    qsizetype width = 1;
    const char32_t code = codeAt(text, i, &width);
    if (width == 1 && text.at(i).isSurrogate())
      appendMark(out, code, html);
    else if (marked(code, lines) && !(code == 0x200D && joinsEmoji(text, i)))
      appendMark(out, code, html);
    else
      out += QStringView(text).mid(i, width);
    i += width;
  }
  return out;
}

}  // namespace

QString visibleText(const QString& text, TextLines lines) { return withMarks(text, lines, false); }

QString visibleTextInHtml(const QString& html) { return withMarks(html, TextLines::MultiLine, true); }

}  // namespace bridge
