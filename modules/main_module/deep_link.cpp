/*
 * Reads the app's links as plain text: a known prefix is removed, the rest is cut at its
 * parameters, and outer slashes go last.
 */
#include "modules/main_module/deep_link.h"

#include "records/shared_urls/url_activated_args.h"

namespace main_module {

QString removeDeepLinkPrefix(const QString& link) {
  for (const char* prefix : {kAppUrlScheme, kWebLinkPrefix, kWebLinkPrefixHttp}) {
    const QLatin1String text(prefix);
    if (link.startsWith(text, Qt::CaseSensitive)) return link.mid(text.size());
  }
  return {};
}

QString cutAtLinkParameters(const QString& text) {
  qsizetype cut = text.size();
  // The earliest mark wins whatever its kind: in "a#b?c" the "?" is at 3 and the "#" at 1, leaving
  // "a".
  for (const QChar mark : {QChar('?'), QChar('#'), QChar('&')}) {
    const qsizetype at = text.indexOf(mark);
    if (at >= 0 && at < cut) cut = at;
  }
  return text.left(cut);
}

QString deepLinkPath(const QString& link) {
  QString path = cutAtLinkParameters(removeDeepLinkPrefix(link));
  qsizetype begin = 0;
  qsizetype end = path.size();
  while (begin < end && path[begin] == QChar('/')) ++begin;
  while (end > begin && path[end - 1] == QChar('/')) --end;
  // A foreign link or one of slashes only ends with begin equal to end, hence empty.
  return path.mid(begin, end - begin);
}

bool isWalletConnectLink(const QString& link) {
  for (const char* prefix : {kAppUrlScheme, kWebLinkPrefix, kWebLinkPrefixHttp})
    if (link.startsWith(QLatin1String(prefix), Qt::CaseSensitive)) return link.contains(QLatin1String("/wc?"));
  return false;
}

}  // namespace main_module
