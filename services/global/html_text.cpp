#include "services/global/html_text.h"

#include <QString>
#include <QTextDocumentFragment>

namespace global {

std::string htmlToPlainText(std::string_view html) {
  if (html.empty()) return {};
  const QString text = QString::fromUtf8(html.data(), static_cast<qsizetype>(html.size()));
  return QTextDocumentFragment::fromHtml(text).toPlainText().toStdString();
}

}  // namespace global
