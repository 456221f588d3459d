// The wallet as dapps in the browser see it (QML: dappProvider). Each web view gets a
// PageChannel for its page's window.ethereum. A page's account request asks the user
// (connectRequested) to let the view's site use the current account, once per site
// and account; Allow grants "web3" for the site's origin (scheme, host and port, see
// webOrigin), and the page then reads that account until the grant is withdrawn. The
// origin is always the view's, never one the page names: a page of another port or of
// plain http does not share an https page's grant. Other calls than accounts and the chain are refused as unsupported.
#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "qml_bridge/bridge_object.h"

namespace browser_section::provider {

class PageChannel;

// What the provider reads from and changes in the wallet.
struct Wallet {
  // The account the browser offers; "" for none.
  std::function<std::string()> currentAddress;
  // The app network's chain; throws when it cannot be had.
  std::function<std::int64_t()> chainId;
  std::function<bool(const std::string& origin, const std::string& address)> isGranted;
  // Stores the grant; whether it took is read back with isGranted.
  std::function<void(const std::string& origin, const std::string& address)> grant;
};

class Provider : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QString pageScript READ getPageScript CONSTANT FINAL)
  Q_PROPERTY(QString storageName READ getStorageName CONSTANT FINAL)
  Q_PROPERTY(QString storagePath READ getStoragePath CONSTANT FINAL)
  Q_PROPERTY(QString heldDownloadsFolder READ getHeldDownloadsFolder CONSTANT FINAL)

 public:
  // `storageName` names the logged-in profile's web storage, `storagePath` its folder
  // (both "" to keep pages' storage in memory only). Downloads wait in
  // `heldDownloadsFolder` until the user keeps them in `downloadsFolder`.
  Provider(Wallet wallet, QString storageName, QString storagePath, QString heldDownloadsFolder,
           QString downloadsFolder, QObject* parent = nullptr);
  ~Provider() override;

  // A request text from the page of that channel; replies go out on its response signal.
  void handle(PageChannel& channel, const std::string& text);

 signals:
  // The page of `channel` asks for the account `address` on `origin`: answer with
  // answerConnect. Further requests of that page wait for the same answer.
  void connectRequested(QObject* channel, const QString& origin, const QString& address);

 public slots:
  QString getPageScript() const;
  QString getStorageName() const;
  QString getStoragePath() const;
  QString getHeldDownloadsFolder() const;
  // The channel for the page of that web view, a child of the view.
  QObject* createChannel(QObject* webView);
  // The user's answer to connectRequested. Allow grants and answers the account only
  // while the view still shows that origin and the account is still the current one.
  void answerConnect(QObject* channel, bool allowed);
  // A finished download the user keeps: moved from the held folder to the downloads
  // folder under its own name (" (2)" and so on before the extension when taken).
  // Returns where it went, "" for a file not directly in the held folder or a failure.
  QString keepDownload(const QString& heldFile);
  // A download the user refused: deleted, if it lies directly in the held folder.
  bool dropDownload(const QString& heldFile);

 private:
  struct Ask {
    std::string origin;
    std::string address;
    std::vector<std::uint64_t> ids;
  };

  void reply(PageChannel& channel, const std::string& text);
  void requestAccounts(PageChannel& channel, std::uint64_t id, const std::string& origin);
  // The file as a path directly in the held folder, or "".
  QString heldPath(const QString& heldFile) const;

  Wallet m_wallet;
  QString m_storageName;
  QString m_storagePath;
  QString m_heldDownloadsFolder;
  QString m_downloadsFolder;
  std::map<PageChannel*, Ask> m_asks;
};

// The origin of an http or https address (its scheme, host and port), as a grant names
// it: the host alone for https on port 443 (the form grants were stored in when they
// named a host, which meant that origin), else "<scheme>://<host>:<port>" with the port
// always written ("http://127.0.0.1:8080", "http://[::1]:80"); none for any other
// address. Host and scheme are lower-case, the host in its encoded (punycode) form.
std::optional<std::string> webOrigin(const QUrl& url);
// "<dataFolder>browser/<keyUid>" for a key UID of letters and digits, else "".
QString storageFolder(const std::string& dataFolder, const QString& keyUid);

}  // namespace browser_section::provider
