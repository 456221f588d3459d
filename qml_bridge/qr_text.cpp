/*
 * Sorts a scanned text by trying the kinds from strictest to loosest, where the first match wins.
 * Keys and addresses are recognised by their form, then payment requests are reduced to their
 * address, and only then are links considered. Whatever is left becomes Text with an empty target.
 */
#include "qml_bridge/qr_text.h"

#include <QRegularExpression>

#include "core/utils/chat_key_checks.h"
#include "records/shared_urls/url_activated_args.h"

namespace bridge {

namespace {

// True for an empty text, so callers check the length themselves.
bool isHex(QStringView text) {
  for (const QChar c : text)
    if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'))) return false;
  return true;
}

bool isAddress(QStringView text) {
  return text.size() == 42 && (text.startsWith(u"0x") || text.startsWith(u"0X")) && isHex(text.mid(2));
}

// A payment request ("ethereum:0x…@1/transfer?…") names its recipient first.
QString paymentRequestAddress(const QString& text) {
  static const QLatin1String kScheme("ethereum:");
  if (!text.startsWith(kScheme, Qt::CaseInsensitive)) return {};
  QStringView rest = QStringView(text).mid(kScheme.size());
  // The optional "pay-" before the address is skipped.
  if (rest.startsWith(u"pay-")) rest = rest.mid(4);
  const QStringView address = rest.left(42);
  if (!isAddress(address)) return {};
  // The address must end where the request goes on, so a longer run of hexadecimal digits is not
  // cut to 42 characters and accepted.
  if (rest.size() > 42 && !QStringLiteral("@/?").contains(rest[42])) return {};
  return address.toString();
}

}  // namespace

QrText classifyQrText(const QString& read) {
  const QString text = read.trimmed();
  // 132 characters are "0x" and 130 digits, the 65 bytes of an uncompressed key with its leading
  // 04.
  if (text.size() == 132 && text.startsWith(QLatin1String("0x04")) && isHex(QStringView(text).mid(2)))
    return {QrTextKind::ChatKey, text};
  if (isCompressedChatKey(text.toStdString())) return {QrTextKind::ChatKey, text};
  if (isAddress(text)) return {QrTextKind::Address, text};
  if (const QString address = paymentRequestAddress(text); !address.isEmpty()) return {QrTextKind::Address, address};
  // Whole links only: a blank or a line break makes it a text that merely holds one.
  static const QRegularExpression kOneWord(QStringLiteral("^\\S+$"));
  if (!kOneWord.match(text).hasMatch()) return {QrTextKind::Text, {}};
  // Tried before the general web pattern, which would take an http link of the program as WebLink.
  // A prefix with nothing after it does not count.
  for (const char* prefix : {kAppUrlScheme, kWebLinkPrefix, kWebLinkPrefixHttp})
    if (text.startsWith(QLatin1String(prefix), Qt::CaseSensitive) && text.size() > qsizetype(qstrlen(prefix)))
      return {QrTextKind::AppLink, text};
  static const QRegularExpression kWeb(QStringLiteral("^https?://[^/?#]+"), QRegularExpression::CaseInsensitiveOption);
  if (kWeb.match(text).hasMatch()) return {QrTextKind::WebLink, text};
  return {QrTextKind::Text, {}};
}

}  // namespace bridge
