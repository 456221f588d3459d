// Browser bookmarks of the logged-in profile, in table bookmarks: one row per url, a
// deleted bookmark kept as a marker (removed, with its deletion time in milliseconds)
// as it would be for the profile's other devices. The icon address is the site's
// favicon for a web address and empty otherwise. The action "bookmark" stands for a
// change made on another device: it is stored and announced with "messages.new".
#include <chrono>
#include <string>

#include <QUrl>

#include "platform/backend/local/method_table.h"
#include "platform/backend/local/peer_actions.h"
#include "platform/backend/local/profile_db.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;

SqliteDb& bookmarksDb(MethodContext& c) {
  auto& db = c.profile().db();
  db.exec(
      "CREATE TABLE IF NOT EXISTS bookmarks (url TEXT PRIMARY KEY, name TEXT NOT NULL, image_url TEXT NOT NULL, "
      "removed INTEGER NOT NULL DEFAULT 0, deleted_at INTEGER NOT NULL DEFAULT 0)");
  return db;
}

std::string iconOf(const std::string& url) {
  const QUrl parsed(QString::fromStdString(url), QUrl::StrictMode);
  if (!parsed.isValid() || (parsed.scheme() != "http" && parsed.scheme() != "https") || parsed.host().isEmpty())
    return "";
  return (parsed.scheme() + "://" + parsed.host() + "/favicon.ico").toStdString();
}

ordered_json record(const std::string& url, const std::string& name, const std::string& imageUrl, bool removed,
                    long long deletedAt) {
  return ordered_json{{"name", name}, {"url", url}, {"imageUrl", imageUrl}, {"removed", removed},
                      {"deletedAt", deletedAt}};
}

// A bookmark parameter: an object with a text url and, optionally, a text name.
std::pair<std::string, std::string> bookmarkParam(const ordered_json& params, size_t index) {
  const ordered_json& bookmark = param(params, index);
  if (!bookmark.is_object() || !bookmark.contains("url") || !bookmark["url"].is_string())
    throw RpcFailure(kInvalidParams, "parameter " + std::to_string(index) + " is not a bookmark");
  const auto name = bookmark.find("name");
  return {bookmark["url"].get<std::string>(), name != bookmark.end() && name->is_string() ? name->get<std::string>() : ""};
}

ordered_json store(MethodContext& c, const std::string& url, const std::string& name) {
  const std::string icon = iconOf(url);
  bookmarksDb(c).run(
      "INSERT INTO bookmarks (url, name, image_url, removed, deleted_at) VALUES (?, ?, ?, 0, 0) "
      "ON CONFLICT (url) DO UPDATE SET name = excluded.name, image_url = excluded.image_url, removed = 0, "
      "deleted_at = 0",
      {url, name, icon});
  return record(url, name, icon, false, 0);
}

bool stored(MethodContext& c, const std::string& url) {
  bool found = false;
  bookmarksDb(c).run("SELECT 1 FROM bookmarks WHERE url = ? AND removed = 0", {url},
                     [&](const SqliteDb::Row&) { found = true; });
  return found;
}

long long nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

ordered_json markRemoved(MethodContext& c, const std::string& url) {
  const long long at = nowMs();
  bookmarksDb(c).run("UPDATE bookmarks SET removed = 1, deleted_at = ? WHERE url = ?", {at, url});
  return record(url, "", "", true, at);
}

const MethodRegistration kBookmarks{
    {"browsers_getBookmarks",
     [](MethodContext& c, const ordered_json&) {
       ordered_json all = ordered_json::array();
       bookmarksDb(c).run("SELECT url, name, image_url, removed, deleted_at FROM bookmarks ORDER BY rowid", {},
                          [&](const SqliteDb::Row& row) {
                            all.push_back(record(row.text(0), row.text(1), row.text(2), row.integer(3) != 0,
                                                 row.integer(4)));
                          });
       return all;
     }},
    {"zephelext_addBookmark",
     [](MethodContext& c, const ordered_json& params) {
       const auto [url, name] = bookmarkParam(params, 0);
       return store(c, url, name);
     }},
    {"zephelext_updateBookmark",
     [](MethodContext& c, const ordered_json& params) {
       const std::string oldUrl = stringParam(params, 0);
       const auto [url, name] = bookmarkParam(params, 1);
       if (!stored(c, oldUrl)) throw RpcFailure(kDomainError, "bookmark not found");
       if (oldUrl != url) bookmarksDb(c).run("DELETE FROM bookmarks WHERE url = ?", {oldUrl});
       return store(c, url, name);
     }},
    {"zephelext_removeBookmark",
     [](MethodContext& c, const ordered_json& params) {
       const std::string url = stringParam(params, 0);
       if (!stored(c, url)) throw RpcFailure(kDomainError, "bookmark not found");
       markRemoved(c, url);
       return ordered_json();
     }},
};

// {"do":"bookmark","url":..,"name":..} adds or renames, {"do":"bookmark","url":..,
// "removed":true} deletes: as another device of the profile would.
const ActionRegistration kBookmarkActions{
    {"bookmark",
     [](MethodContext& c, const ordered_json& args) {
       const std::string url = peers::textOf(args, "url");
       if (url.empty()) return;
       const bool removed = args.contains("removed") && args["removed"].is_boolean() && args["removed"].get<bool>();
       const ordered_json changed = removed ? markRemoved(c, url) : store(c, url, peers::textOf(args, "name"));
       c.signal("messages.new", ordered_json{{"bookmarks", ordered_json::array({changed})}});
     }},
};

}  // namespace
}  // namespace local_backend
