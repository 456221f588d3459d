// GIFs: the provider search goes to a GIF provider reached over HTTP at
// VELTRIX_STANDIN_GIF_BASE_URL (a loopback server in the tests), with the key the
// client handed over in a request header; the recent and favourite GIF lists of the
// logged-in profile are kept in table gif_lists, one row per list.
//
// The key lives only in this process's memory: it is never written to the profile's
// database and the journal hides the parameters of the call that sets it.
#include <cstdlib>
#include <mutex>
#include <string>

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include "platform/backend/local/method_table.h"
#include "platform/backend/local/profile_db.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;

constexpr int kProviderTimeoutMs = 10000;
constexpr const char* kKeyHeader = "X-Api-Key";

std::mutex g_keyLock;
std::string g_apiKey;

std::string apiKey() {
  std::lock_guard guard(g_keyLock);
  return g_apiKey;
}

// Only the two queries the client builds reach the provider, and nothing in them may
// leave the query part of the address.
void checkQuery(const std::string& query) {
  const bool known = query.rfind("search?", 0) == 0 || query.rfind("trending?", 0) == 0;
  if (!known) throw RpcFailure(kInvalidParams, "unsupported gif query");
  for (unsigned char c : query)
    if (c <= 0x20 || c == 0x7f || c == '#' || c >= 0x80) throw RpcFailure(kInvalidParams, "unsupported gif query");
}

// The provider's body for `<base>/<query>`; a failure to reach it, a timeout or a
// status other than 2xx is a domain error with the reason.
std::string fetchFromProvider(const std::string& base, const std::string& query) {
  const QUrl url(QString::fromStdString(base + "/" + query), QUrl::StrictMode);
  if (!url.isValid() || (url.scheme() != "http" && url.scheme() != "https"))
    throw RpcFailure(kDomainError, "gif provider address is not http(s)");
  // The manager needs an application object for its event loop: a caller without one
  // (a command-line tool) gets an error, not a crash.
  if (!QCoreApplication::instance()) throw RpcFailure(kDomainError, "gif provider needs a running application");
  QNetworkAccessManager manager;
  QNetworkRequest request(url);
  request.setTransferTimeout(kProviderTimeoutMs);
  request.setRawHeader(kKeyHeader, QByteArray::fromStdString(apiKey()));
  QNetworkReply* reply = manager.get(request);
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  if (!reply->isFinished()) loop.exec();
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  const auto error = reply->error();
  const QByteArray body = reply->readAll();
  const QString errorText = reply->errorString();
  delete reply;
  if (status != 0 && (status < 200 || status > 299))
    throw RpcFailure(kDomainError, "gif provider answered HTTP " + std::to_string(status));
  if (error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError)
    throw RpcFailure(kDomainError, "gif provider timed out");
  if (error != QNetworkReply::NoError) throw RpcFailure(kDomainError, "gif provider unreachable: " + errorText.toStdString());
  return body.toStdString();
}

SqliteDb& listsDb(MethodContext& c) {
  auto& db = c.profile().db();
  db.exec("CREATE TABLE IF NOT EXISTS gif_lists (name TEXT PRIMARY KEY, items TEXT NOT NULL)");
  return db;
}

ordered_json readList(MethodContext& c, const char* name) {
  ordered_json items = ordered_json::array();
  listsDb(c).run("SELECT items FROM gif_lists WHERE name = ?", {std::string(name)}, [&](const SqliteDb::Row& row) {
    ordered_json stored = ordered_json::parse(row.view(0), nullptr, false);
    if (stored.is_array()) items = std::move(stored);
  });
  return items;
}

// Keeps only objects, so that a list read back is always a list of GIF records.
void writeList(MethodContext& c, const char* name, const ordered_json& params) {
  const auto& update = param(params, 0);
  const auto found = update.is_object() ? update.find("items") : update.end();
  if (!update.is_object() || found == update.end() || !found->is_array())
    throw RpcFailure(kInvalidParams, "gif list update without items");
  ordered_json items = ordered_json::array();
  for (const auto& item : *found)
    if (item.is_object()) items.push_back(item);
  listsDb(c).run("INSERT INTO gif_lists (name, items) VALUES (?, ?) ON CONFLICT (name) DO UPDATE SET items = excluded.items",
                 {std::string(name), items.dump(-1, ' ', false, ordered_json::error_handler_t::replace)});
}

// The provider query waits up to its timeout for the network, holding no lock meanwhile.
const StatelessMethodRegistration kProviderQueries{
    {"gif_fetchGifs",
     [](const ordered_json& params) {
       const std::string query = stringParam(params, 0);
       checkQuery(query);
       const char* base = std::getenv("VELTRIX_STANDIN_GIF_BASE_URL");
       if (!base || !*base) throw RpcFailure(kDomainError, "gif provider not configured");
       std::string root(base);
       while (!root.empty() && root.back() == '/') root.pop_back();
       return ordered_json(fetchFromProvider(root, query));
     }},
};

const MethodRegistration kGifs{
    {"gif_setKlipyAPIKey",
     [](MethodContext&, const ordered_json& params) {
       const std::string key = stringParam(params, 0);
       std::lock_guard guard(g_keyLock);
       g_apiKey = key;
       return ordered_json();
     }},
    {"gif_getRecentGifs", [](MethodContext& c, const ordered_json&) { return readList(c, "recent"); }},
    {"gif_getFavoriteGifs", [](MethodContext& c, const ordered_json&) { return readList(c, "favorite"); }},
    {"gif_updateRecentGifs",
     [](MethodContext& c, const ordered_json& params) {
       writeList(c, "recent", params);
       return ordered_json();
     }},
    {"gif_updateFavoriteGifs",
     [](MethodContext& c, const ordered_json& params) {
       writeList(c, "favorite", params);
       return ordered_json();
     }},
};

}  // namespace
}  // namespace local_backend
