#include "services/bookmarks/service.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/events/event_emitter.h"
#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"
#include "records/messages/tree_values.h"
#include "records/signals/message_signals.h"
#include "records/signals/signal_events.h"
#include "services/bookmarks/bookmarks_events.h"

namespace bookmarks {

namespace {

using nlohmann::ordered_json;
using records::browser::BookmarkDto;

constexpr vlog::Logger kLog("bookmarks-service");

bool blank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
  });
}

}  // namespace

Service::Service(std::shared_ptr<EventEmitter> events) : m_events(events), m_subscriptions(std::move(events)) {}

void Service::init() {
  m_subscriptions.on(signal_records::kMessagesNewSignal,
                     [this](const signal_records::MessageSignal& signal) { onMessagesNew(signal); });
}

std::vector<BookmarkDto> Service::getBookmarks() {
  if (!m_bookmarksFetched) {
    try {
      const auto reply = callPrivateRPC("browsers_getBookmarks", ordered_json::array());
      if (reply.result.is_array())
        for (const auto& node : reply.result) {
          BookmarkDto bookmark = records::browser::toBookmarkDto(node);
          if (bookmark.removed) continue;
          std::string url = bookmark.url;
          m_bookmarks.insert_or_assign(std::move(url), std::move(bookmark));
        }
      m_bookmarksFetched = true;
    } catch (const std::exception& error) {
      kLog.error("error fetching bookmarks: ", {{"msg", std::string(error.what())}});
    }
  }
  std::vector<BookmarkDto> all;
  all.reserve(m_bookmarks.size());
  for (const auto& [url, bookmark] : m_bookmarks) all.push_back(bookmark);
  return all;
}

const BookmarkDto& Service::cacheFromReply(const std::string& url, const std::string& name,
                                           const ordered_json& reply) {
  BookmarkDto fresh;
  fresh.url = url;
  fresh.name = name;
  if (reply.is_object()) {
    const BookmarkDto answered = records::browser::toBookmarkDto(reply);
    if (reply.contains("imageUrl")) fresh.imageUrl = answered.imageUrl;
    if (reply.contains("removed")) fresh.removed = answered.removed;
    if (reply.contains("deletedAt")) fresh.deletedAt = answered.deletedAt;
  }
  return m_bookmarks.insert_or_assign(url, std::move(fresh)).first->second;
}

BookmarkResult Service::storeBookmark(const std::string& url, const std::string& name) {
  if (blank(url)) return {};
  try {
    const auto reply =
        callPrivateRPC("zephelext_addBookmark", ordered_json::array({records::browser::bookmarkRequest(url, name)}));
    return {true, cacheFromReply(url, name, reply.result), {}};
  } catch (const std::exception& error) {
    kLog.error("error: ", {{"errDescription", std::string(error.what())}});
    return {false, {}, error.what()};
  }
}

BookmarkResult Service::updateBookmark(const std::string& oldUrl, const std::string& newUrl,
                                       const std::string& newName) {
  if (!m_bookmarks.contains(oldUrl)) return {};
  try {
    const auto reply = callPrivateRPC(
        "zephelext_updateBookmark", ordered_json::array({oldUrl, records::browser::bookmarkRequest(newUrl, newName)}));
    m_bookmarks.erase(oldUrl);
    return {true, cacheFromReply(newUrl, newName, reply.result), {}};
  } catch (const std::exception& error) {
    kLog.error("error: ", {{"errDescription", std::string(error.what())}});
    return {false, {}, error.what()};
  }
}

bool Service::deleteBookmark(const std::string& url) {
  if (!m_bookmarks.contains(url)) return false;
  try {
    callPrivateRPC("zephelext_removeBookmark", ordered_json::array({url}));
  } catch (const std::exception& error) {
    kLog.error("error: ", {{"errDescription", std::string(error.what())}});
    return false;
  }
  m_bookmarks.erase(url);
  return true;
}

// Every record of the signal is taken in order: an addition, a replacement under the
// same url or a removal each, so that no record after a removal or an update is lost.
void Service::onMessagesNew(const signal_records::MessageSignal& signal) {
  for (const BookmarkDto& incoming : signal.bookmarks) {
    const auto cached = m_bookmarks.find(incoming.url);
    if (incoming.removed) {
      if (cached == m_bookmarks.end()) continue;
      m_bookmarks.erase(cached);
      BookmarkRemovedArgs args;
      args.url = incoming.url;
      m_events->emitEvent(kBookmarkRemoved, args);
      continue;
    }
    const bool known = cached != m_bookmarks.end();
    BookmarkDto fresh;
    fresh.url = incoming.url;
    fresh.name = incoming.name;
    fresh.imageUrl = incoming.imageUrl;
    BookmarkArgs args;
    args.bookmark = m_bookmarks.insert_or_assign(incoming.url, std::move(fresh)).first->second;
    m_events->emitEvent(known ? kBookmarkUpdated : kBookmarkAdded, args);
  }
}

}  // namespace bookmarks
