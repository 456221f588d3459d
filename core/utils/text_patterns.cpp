/*
 * Builds the patterns with \A and \z, since $ would also match before a final line break.
 */
#include "core/utils/text_patterns.h"

#include <QRegularExpression>

QRegularExpression makeHexRegex() {
  return QRegularExpression(QStringLiteral(R"(\A0x[0-9a-fA-F]+\z)"));
}

QRegularExpression makeImageDataUrlRegex() {
  return QRegularExpression(QStringLiteral(R"(\Adata:[^,]*;base64,[A-Za-z0-9+/=]+\z)"),
                            QRegularExpression::CaseInsensitiveOption);
}
