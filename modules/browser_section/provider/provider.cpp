/*
 * Answers the wallet calls of web pages and handles the browser's held downloads. A page's text
 * arrives from its PageChannel in handle, which takes the site from the view's address, asks the
 * Wallet callbacks for chain, account and grant, and replies on the same channel. An account
 * request without a grant waits in m_asks, keyed by channel, until answerConnect brings the user's
 * decision. Downloads stay in the held folder until keepDownload moves them out or dropDownload
 * deletes them.
 */
#include "modules/browser_section/provider/provider.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQmlEngine>
#include <QUrl>

#include <exception>
#include <utility>

#include "core/log/log.h"
#include "modules/browser_section/provider/page_channel.h"
#include "modules/browser_section/provider/page_script.h"
#include "modules/browser_section/provider/request.h"

namespace browser_section::provider {

namespace {

// The browser section has no log topic of its own: its lines carry none.
constexpr vlog::Logger kLog("");

// Lower-case hex without leading zeros: 137 becomes "0x89".
std::string hexChain(std::int64_t chainId) {
  return "0x" + QString::number(static_cast<qulonglong>(chainId), 16).toStdString();
}

}  // namespace

std::optional<std::string> webOrigin(const QUrl& url) {
  if (!url.isValid()) return std::nullopt;
  const QString scheme = url.scheme().toLower();
  const bool https = scheme == QStringLiteral("https");
  if (!https && scheme != QStringLiteral("http")) return std::nullopt;
  // FullyEncoded gives an international name in its ASCII form, so one host has one spelling.
  QString host = url.host(QUrl::FullyEncoded).toLower();
  if (host.isEmpty()) return std::nullopt;
  const int port = url.port(https ? 443 : 80);
  // The grants stored before they were kept per origin name the host alone, and meant
  // https on its default port: that origin keeps that form, so that they still hold.
  if (https && port == 443) return host.toStdString();
  if (host.contains(QLatin1Char(':'))) host = QLatin1Char('[') + host + QLatin1Char(']');
  return (scheme + QStringLiteral("://") + host + QLatin1Char(':') + QString::number(port)).toStdString();
}

// dataFolder must end with a separator, as none is added: "/data/" and "ab12" give
// "/data/browser/ab12". An empty result means there is no folder to use.
QString storageFolder(const std::string& dataFolder, const QString& keyUid) {
  // The key UID becomes a folder name: only letters and digits, so that no text can
  // lead the web storage out of the data folder.
  if (dataFolder.empty() || keyUid.isEmpty()) return QString();
  // The ASCII limit is needed because isLetterOrNumber also accepts letters of other scripts.
  for (const QChar c : keyUid)
    if (c.unicode() > 127 || !c.isLetterOrNumber()) return QString();
  return QString::fromStdString(dataFolder) + QStringLiteral("browser/") + keyUid;
}

Provider::Provider(Wallet wallet, QString storageName, QString storagePath, QString heldDownloadsFolder,
                   QString downloadsFolder, QObject* parent)
    : BridgeObject(parent),
      m_wallet(std::move(wallet)),
      m_storageName(std::move(storageName)),
      m_storagePath(std::move(storagePath)),
      m_heldDownloadsFolder(std::move(heldDownloadsFolder)),
      m_downloadsFolder(std::move(downloadsFolder)) {}

Provider::~Provider() = default;

QString Provider::getPageScript() const {
  BRIDGE_SLOT -> QString { return QString::fromUtf8(kPageScript); };
}

QString Provider::getStorageName() const {
  BRIDGE_SLOT -> QString { return m_storageName; };
}

QString Provider::getStoragePath() const {
  BRIDGE_SLOT -> QString { return m_storagePath; };
}

QString Provider::getHeldDownloadsFolder() const {
  BRIDGE_SLOT -> QString { return m_heldDownloadsFolder; };
}

QString Provider::heldPath(const QString& heldFile) const {
  // The name comes from the page's server: only a plain file name directly inside the
  // held folder is taken, never a path that climbs out of it.
  if (m_heldDownloadsFolder.isEmpty() || heldFile.isEmpty()) return QString();
  const QFileInfo file(heldFile);
  // Both sides are compared in canonical form, so links and ".." are resolved first. With
  // "/d/held" as the folder, "/d/held/../a.pdf" has the parent "/d" and is refused, as is a file
  // in a subfolder. The canonical path is empty if the folder does not exist.
  const QString held = QDir(m_heldDownloadsFolder).canonicalPath();
  if (held.isEmpty() || !file.isFile() || file.isSymLink()) return QString();
  if (QFileInfo(file.canonicalFilePath()).absolutePath() != held) return QString();
  return file.canonicalFilePath();
}

// Returns the new path, or an empty text on failure. An existing file is not overwritten: a taken
// "a.tar.gz" is tried as "a.tar (2).gz" and so on up to 999, then given up. Copy and remove are
// the second try when the rename fails.
QString Provider::keepDownload(const QString& heldFile) {
  BRIDGE_SLOT -> QString {
    const QString from = heldPath(heldFile);
    if (from.isEmpty() || m_downloadsFolder.isEmpty() || !QDir().mkpath(m_downloadsFolder)) return QString();
    const QFileInfo name(from);
    const QString base = name.completeBaseName();
    const QString suffix = name.suffix().isEmpty() ? QString() : "." + name.suffix();
    QString to = QDir(m_downloadsFolder).filePath(name.fileName());
    for (int n = 2; QFileInfo::exists(to) && n < 1000; ++n)
      to = QDir(m_downloadsFolder).filePath(QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(suffix));
    if (QFileInfo::exists(to)) return QString();
    if (!QFile::rename(from, to) && !(QFile::copy(from, to) && QFile::remove(from))) {
      kLog.error("keeping a download failed", {{"size", static_cast<std::int64_t>(name.size())}});
      return QString();
    }
    return to;
  };
}

// Goes through the same heldPath check as keeping, so a path outside the held folder gives false
// and deletes nothing.
bool Provider::dropDownload(const QString& heldFile) {
  BRIDGE_SLOT -> bool {
    const QString path = heldPath(heldFile);
    return !path.isEmpty() && QFile::remove(path);
  };
}

// The view is the channel's parent and deletes it; CppOwnership keeps the QML engine from doing
// so. The destroyed handler uses the pointer merely as a key, and removes a waiting ask so that a
// later channel at the same address cannot inherit it.
QObject* Provider::createChannel(QObject* webView) {
  BRIDGE_SLOT -> QObject* {
    if (!webView) return nullptr;
    auto* channel = new PageChannel(*this, webView);
    QQmlEngine::setObjectOwnership(channel, QQmlEngine::CppOwnership);
    connect(channel, &QObject::destroyed, this, [this, channel] { m_asks.erase(channel); });
    return channel;
  };
}

void Provider::reply(PageChannel& channel, const std::string& text) { emit channel.response(QString::fromStdString(text)); }

void Provider::handle(PageChannel& channel, const std::string& text) {
  const std::optional<Request> request = readRequest(text);
  if (!request) {
    kLog.warn("a page sent a request that does not read", {{"size", static_cast<std::int64_t>(text.size())}});
    // No id could be read, so the reply carries none and cannot be matched to a call.
    reply(channel, errorReply(std::nullopt, kInvalidRequest, "Invalid request"));
    return;
  }
  const std::uint64_t id = request->id;
  const std::optional<std::string> origin = webOrigin(channel.viewUrl());
  try {
    if (request->method == "eth_chainId") {
      reply(channel, textReply(id, hexChain(m_wallet.chainId())));
    } else if (request->method == "eth_accounts") {
      // Does not ask the user: a page without a web origin, an account or a grant gets an empty
      // list, not an error.
      const std::string address = m_wallet.currentAddress();
      const bool granted = origin && !address.empty() && m_wallet.isGranted(*origin, address);
      reply(channel, accountsReply(id, granted ? std::vector<std::string>{address} : std::vector<std::string>{}));
    } else if (request->method == "eth_requestAccounts") {
      if (!origin) {
        reply(channel, errorReply(id, kUnauthorized, "Unauthorized"));
        return;
      }
      requestAccounts(channel, id, *origin);
    } else {
      reply(channel, errorReply(id, kUnsupportedMethod, "Unsupported method"));
    }
  } catch (const std::exception& e) {
    // The cause goes to the log, while the page gets a general text.
    kLog.error("answering a page failed", {{"method", request->method}, {"error", std::string(e.what())}});
    reply(channel, errorReply(id, kInternalError, "Internal error"));
  }
}

void Provider::requestAccounts(PageChannel& channel, std::uint64_t id, const std::string& origin) {
  const std::string address = m_wallet.currentAddress();
  if (address.empty()) {
    reply(channel, errorReply(id, kUnauthorized, "No account"));
    return;
  }
  if (m_wallet.isGranted(origin, address)) {
    reply(channel, accountsReply(id, {address}));
    return;
  }
  // A repeated request for the same site and account joins the open question: ids 4 and 5 cause
  // one connectRequested, and answerConnect later replies to both.
  const auto asked = m_asks.find(&channel);
  if (asked != m_asks.end() && asked->second.origin == origin && asked->second.address == address) {
    asked->second.ids.push_back(id);
    return;
  }
  // A new ask replaces one for another site or account: those waiting are refused.
  if (asked != m_asks.end()) {
    for (const std::uint64_t waiting : asked->second.ids)
      reply(channel, errorReply(waiting, kUserRejected, "User rejected the request"));
    m_asks.erase(asked);
  }
  // Stored before the signal, since a directly connected handler may call answerConnect at once
  // and must find the ask.
  m_asks[&channel] = Ask{origin, address, {id}};
  emit connectRequested(&channel, QString::fromStdString(origin), QString::fromStdString(address));
}

// Another kind of object, a null or a second answer finds no ask and does nothing. The ask is
// taken out of the map before any reply, so a request made in response starts afresh.
void Provider::answerConnect(QObject* channelObject, bool allowed) {
  BRIDGE_SLOT {
    auto* channel = qobject_cast<PageChannel*>(channelObject);
    const auto asked = channel ? m_asks.find(channel) : m_asks.end();
    if (asked == m_asks.end()) return;
    const Ask ask = std::move(asked->second);
    m_asks.erase(asked);
    bool granted = false;
    if (allowed) {
      // Caught here so that a failed grant still reaches the loop below and the waiting calls are
      // refused rather than left unanswered.
      try {
        m_wallet.grant(ask.origin, ask.address);
        // grant returns nothing, so reading it back is how a change that did not take hold is
        // noticed.
        granted = m_wallet.isGranted(ask.origin, ask.address);
      } catch (const std::exception& e) {
        kLog.error("granting a site the account failed", {{"origin", ask.origin}, {"error", std::string(e.what())}});
      }
    }
    // The page may have moved on to another site, or the user to another account,
    // while the question was open: then the page that asked is not told the account.
    const bool sameSite = webOrigin(channel->viewUrl()) == ask.origin;
    const bool sameAccount = m_wallet.currentAddress() == ask.address;
    for (const std::uint64_t id : ask.ids) {
      // This decides what the page is told, not what is stored: a grant already made stays with
      // the origin and address that asked.
      if (granted && sameSite && sameAccount)
        reply(*channel, accountsReply(id, {ask.address}));
      else
        reply(*channel, errorReply(id, kUserRejected, "User rejected the request"));
    }
  };
}

}  // namespace browser_section::provider
