#include "qml_bridge/message_links.h"

#include <QRegularExpression>

namespace bridge {

namespace {

// An address runs up to white space, a tag or one of the escapes that stand for a quote,
// an angle bracket or a space, and does not end in closing punctuation.
// A "www." address counts only where a word starts (not in "awww.x" or "a.www.x") and
// only when a letter or digit follows the dot.
const QRegularExpression& webAddress() {
  static const QRegularExpression pattern(
      QStringLiteral(R"((?:https?://|(?<![\w.@/:%+~#=-])www\.(?=[\p{L}\p{N}]))(?:(?!&(?:nbsp|quot|lt|gt);)[^\s<])*(?:(?!&(?:nbsp|quot|lt|gt);)[^\s<.,;:!?)\]']))"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
  return pattern;
}

bool hasScheme(QStringView address) {
  return address.startsWith(u"http://", Qt::CaseInsensitive) || address.startsWith(u"https://", Qt::CaseInsensitive);
}

bool opensAnchor(QStringView tag) {
  return tag.size() >= 3 && (tag[1] == u'a' || tag[1] == u'A') && (tag[2] == u'>' || tag[2].isSpace());
}

bool closesAnchor(QStringView tag) { return tag.startsWith(u"</a>", Qt::CaseInsensitive); }

QString linkAddressesIn(QStringView text) {
  QString out;
  qsizetype from = 0;
  QRegularExpressionMatchIterator matches = webAddress().globalMatch(text);
  while (matches.hasNext()) {
    const QRegularExpressionMatch match = matches.next();
    out += text.mid(from, match.capturedStart() - from);
    const QStringView address = match.capturedView();
    out += u"<a href=\"";
    // A bare "www." address is a web page all the same, opened as https.
    if (!hasScheme(address)) out += u"https://";
    out += address;
    out += u"\">";
    out += address;
    out += u"</a>";
    from = match.capturedEnd();
  }
  out += text.mid(from);
  return out;
}

}  // namespace

QString withoutClosingParagraph(const QString& html) {
  return html.endsWith(u"</p>") ? html.left(html.size() - 4) : html;
}

QString linkWebAddresses(const QString& html) {
  // The text comes apart at its tags; a piece that opens with "<" but closes nowhere is
  // taken as a tag as well, and stays as it is.
  static const QRegularExpression tagPattern(QStringLiteral("<[^>]*>"));
  QString out;
  out.reserve(html.size());
  bool inAnchor = false;
  const auto piece = [&](QStringView text) {
    if (text.startsWith(u'<')) {
      if (opensAnchor(text)) inAnchor = true;
      else if (closesAnchor(text)) inAnchor = false;
      out += text;
    } else if (inAnchor) {
      out += text;
    } else {
      out += linkAddressesIn(text);
    }
  };
  qsizetype from = 0;
  QRegularExpressionMatchIterator tags = tagPattern.globalMatch(html);
  while (tags.hasNext()) {
    const QRegularExpressionMatch tag = tags.next();
    piece(QStringView(html).mid(from, tag.capturedStart() - from));
    piece(tag.capturedView());
    from = tag.capturedEnd();
  }
  piece(QStringView(html).mid(from));
  return out;
}

QString unescapeAddress(const QString& link) {
  static const QRegularExpression escape(QStringLiteral("&(quot|amp|lt|gt);"));
  QString out;
  qsizetype from = 0;
  QRegularExpressionMatchIterator matches = escape.globalMatch(link);
  while (matches.hasNext()) {
    const QRegularExpressionMatch match = matches.next();
    out += QStringView(link).mid(from, match.capturedStart() - from);
    const QStringView name = match.capturedView(1);
    out += name == u"quot" ? u'"' : name == u"amp" ? u'&' : name == u"lt" ? u'<' : u'>';
    from = match.capturedEnd();
  }
  out += QStringView(link).mid(from);
  return out;
}

QString shownImageSource(const QString& url) {
  const QString trimmed = url.trimmed();
  for (const QStringView scheme : {QStringView(u"https://"), QStringView(u"file:///"), QStringView(u"data:image/")})
    if (trimmed.startsWith(scheme, Qt::CaseInsensitive) && trimmed.size() > scheme.size()) return trimmed;
  return QString();
}

QString plainToComposerRichText(const QString& plain) {
  return plain.toHtmlEscaped().replace(QChar(u'\n'), QStringLiteral("<br>"));
}

}  // namespace bridge
