// What the text of a scanned QR code is taken for: a chat key, an account address (also
// inside a payment request), one of the program's own links, a web link, or a text with
// nothing to act on. A pure function of the text.
#pragma once

#include <QString>

namespace bridge {

enum class QrTextKind {
  ChatKey,  // target: the key as read ("0x04…" or "zQ3sh…")
  Address,  // target: the account address ("0x" and 40 hexadecimal digits)
  AppLink,  // target: the program's own link
  WebLink,  // target: an http or https address
  Text,     // any other text; target is empty
};

struct QrText {
  QrTextKind kind = QrTextKind::Text;
  QString target;  // from the text with blanks around it trimmed
};

// Text for an empty text, and for a link with a blank or a line break in it.
QrText classifyQrText(const QString& text);

}  // namespace bridge
