#include "services/gif/service.h"

#include <QByteArray>
#include <QUrl>

#include <exception>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/config/process_state.h"
#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "core/json/json_tree.h"
#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "core/tasks/task_arg.h"
#include "core/tasks/task_arg_records.h"
#include "core/tasks/thread_pool.h"
#include "records/gif/gif_task_args.h"
#include "records/messages/tree_values.h"
#include "services/gif/gif_events.h"
#include "services/gif/gif_tasks.h"

namespace gif {

namespace {

using nlohmann::ordered_json;
using records::gif::GifDto;

constexpr vlog::Logger kLog("gif-service");
constexpr std::size_t kMaxRecents = 50;
// The failure of a provider query asked without a key: no request leaves the program.
constexpr const char* kNoApiKey = "no GIF provider key is set";

Event<GifsArgs> gifsEvent(const std::string& name) {
  for (auto event : {kSearchGifsDone, kSearchGifsError, kLoadTrendingGifsDone, kLoadTrendingGifsError,
                     kLoadRecentGifsDone, kLoadFavoriteGifsDone})
    if (event.name() == name) return event;
  throw RpcException("unknown GIF event \"" + name + "\"");
}

// A list load: its started event, then the task; "...Done" follows from the slot.
// True when the task was queued.
template <class Arg>
bool startListTask(QObject* receiver, EventEmitter& events, ThreadPool& pool, Event<Args> started, TaskProc body,
                   const char* slot, const char* failure) {
  try {
    events.emitEvent(started, Args{});
    pool.start(taskArgFor<Arg>(receiver, body, slot));
    return true;
  } catch (const std::exception& error) {
    kLog.error(failure, {{"msg", std::string(error.what())}});
    return false;
  }
}

// The entries of a list read's reply: its "result", null or anything but an array
// giving none.
std::vector<GifDto> listOf(const ordered_json* items) {
  return items ? records::gif::toGifDtos(*items) : std::vector<GifDto>{};
}

}  // namespace

Service::Service(std::shared_ptr<settings::Service> settingsService, std::shared_ptr<EventEmitter> events,
                 std::shared_ptr<ThreadPool> threadpool)
    : m_threadpool(std::move(threadpool)),
      m_settingsService(std::move(settingsService)),
      m_events(std::move(events)) {}

Service::~Service() = default;

// Form encoding: the unreserved characters stay, a space is "+", every other byte %XX.
std::string Service::searchQuery(const std::string& text) {
  const QByteArray encoded = QUrl::toPercentEncoding(QByteArray::fromStdString(text), " ").replace(' ', '+');
  return "search?q=" + encoded.toStdString() + '&';
}

void Service::emitGifs(const std::string& event, std::vector<GifDto> gifs, std::string error) {
  GifsArgs args;
  args.gifs = std::move(gifs);
  args.error = std::move(error);
  m_events->emitEvent(gifsEvent(event), args);
}

void Service::startProviderQuery(const std::string& query, const std::string& event, const std::string& errorEvent) {
  m_lastQuery[event] = query;
  const std::string& apiKey = startup::appConfig().KLIPY_API_KEY;
  if (apiKey.empty()) {
    // Without a key the provider would only refuse us: answer the failure here.
    kLog.error("Error requesting sending query to KLIPY", {{"msg", std::string(kNoApiKey)}});
    emitGifs(errorEvent, {}, kNoApiKey);
    return;
  }
  auto arg = taskArgFor<AsyncKlipyQueryArg>(this, asyncKlipyQuery, "onAsyncKlipyQueryDone");
  arg.apiKeySet = m_apiKeySet;
  arg.apiKey = apiKey;
  arg.query = query;
  arg.event = event;
  arg.errorEvent = errorEvent;
  m_threadpool->start(arg);
}

void Service::searchGifs(const std::string& query) {
  try {
    m_events->emitEvent(kSearchGifsStarted, Args{});
    startProviderQuery(searchQuery(query), std::string(kSearchGifsDone.name()),
                       std::string(kSearchGifsError.name()));
  } catch (const std::exception& error) {
    kLog.error("Error getting trending gifs", {{"msg", std::string(error.what())}});
  }
}

void Service::getTrendingsGifs() {
  if (!m_trending.empty()) {
    emitGifs(std::string(kLoadTrendingGifsDone.name()), m_trending, {});
    return;
  }
  try {
    m_events->emitEvent(kLoadTrendingGifsStarted, Args{});
    startProviderQuery("trending?", std::string(kLoadTrendingGifsDone.name()),
                       std::string(kLoadTrendingGifsError.name()));
  } catch (const std::exception& error) {
    kLog.error("Error getting trending gifs", {{"msg", std::string(error.what())}});
  }
}

std::vector<GifDto> Service::getRecents() const { return m_recents; }

std::vector<GifDto> Service::getFavorites() const { return m_favorites; }

void Service::loadRecentGifs() {
  if (startListTask<records::gif::AsyncGetRecentGifsTaskArg>(this, *m_events, *m_threadpool, kLoadRecentGifsStarted,
                                                             asyncGetRecentGifsTask, "onAsyncGetRecentGifsDone",
                                                             "Error loading recent gifs"))
    ++m_recentsReads.unanswered;
}

void Service::loadFavoriteGifs() {
  if (startListTask<records::gif::AsyncGetFavoriteGifsTaskArg>(this, *m_events, *m_threadpool,
                                                               kLoadFavoriteGifsStarted, asyncGetFavoriteGifsTask,
                                                               "onAsyncGetFavoriteGifsDone", "Error loading favorite gifs"))
    ++m_favoritesReads.unanswered;
}

bool Service::isFavorite(const GifDto& gif) const {
  for (const auto& favorite : m_favorites)
    if (favorite.id == gif.id) return true;
  return false;
}

// The backend stores a list whole, so a change to a list this run has not read yet (the
// picker opens on the trending GIFs, and a GIF picked there goes to the recents) would
// store it without every entry earlier runs kept. Such a list is read first, at once.
bool Service::readBeforeChange(const char* method, std::vector<GifDto>& list, ListReads& reads, bool recents) {
  if (reads.read) return true;
  try {
    const auto reply = callPrivateRPC(method, ordered_json::array());
    list = listOf(reply.result.is_null() ? nullptr : &reply.result);
    reads.read = true;
    return true;
  } catch (const std::exception& error) {
    kLog.error(recents ? "error loading recent gifs: " : "error loading favorite gifs",
               {{"errMsg", std::string(error.what())}});
    return false;
  }
}

void Service::storeList(const char* method, std::vector<GifDto>& list, ListReads& reads, std::vector<GifDto> changed) {
  std::vector<GifDto> previous = std::exchange(list, std::move(changed));
  try {
    callPrivateRPC(method, ordered_json::array({records::gif::storedListJson(list)}));
    // A load still under way read the list before this change: its answer is older.
    if (reads.unanswered > 0) reads.changed = true;
  } catch (const std::exception& error) {
    // The backend keeps the old list, so must we: otherwise the picker shows a change
    // that is gone after the next start.
    kLog.error("error storing gifs", {{"method", std::string(method)}, {"errMsg", std::string(error.what())}});
    list = std::move(previous);
  }
}

void Service::toggleFavoriteGif(const GifDto& gif) {
  if (!readBeforeChange("gif_getFavoriteGifs", m_favorites, m_favoritesReads, false)) return;
  std::vector<GifDto> changed;
  changed.reserve(m_favorites.size() + 1);
  for (const auto& favorite : m_favorites)
    if (favorite.id != gif.id) changed.push_back(favorite);
  if (changed.size() == m_favorites.size()) changed.push_back(gif);
  storeList("gif_updateFavoriteGifs", m_favorites, m_favoritesReads, std::move(changed));
}

void Service::addToRecents(const GifDto& gif) {
  if (!readBeforeChange("gif_getRecentGifs", m_recents, m_recentsReads, true)) return;
  std::vector<GifDto> changed{gif};
  for (std::size_t i = 0; i < m_recents.size() && i < kMaxRecents - 1; ++i)
    if (m_recents[i].id != gif.id) changed.push_back(m_recents[i]);
  storeList("gif_updateRecentGifs", m_recents, m_recentsReads, std::move(changed));
}

void Service::onAsyncKlipyQueryDone(const QString& response) {
  BRIDGE_SLOT {
    // The text is the id the query's result is held under.
    const std::shared_ptr<KlipyQueryResult> result = takeTaskResult<KlipyQueryResult>(response);
    if (!result) {
      kLog.error("Error requesting sending query to KLIPY", {{"msg", "the query's result is missing"}});
      return;
    }
    auto last = m_lastQuery.find(result->event);
    if (last != m_lastQuery.end() && last->second != result->query) {
      kLog.debug("dropping the result of a superseded GIF query", {{"event", result->event}});
      return;
    }
    if (!result->error.empty()) {
      kLog.error("Error requesting sending query to KLIPY", {{"msg", result->error}});
      emitGifs(result->errorEvent, {}, result->error);
      return;
    }
    m_apiKeySet = true;
    if (result->event == kLoadTrendingGifsDone.name()) m_trending = result->gifs;
    emitGifs(result->event, std::move(result->gifs), {});
  };
}

void Service::onListDone(const QString& response, std::vector<GifDto>& list, ListReads& reads, bool recents) {
  if (reads.unanswered > 0) --reads.unanswered;
  // A change stored since the load was asked is newer than what it read: the load
  // announces the list as it stands.
  const bool older = reads.changed;
  if (reads.unanswered == 0) reads.changed = false;
  try {
    const ordered_json result = records::treeFromText(response.toStdString());
    const auto* error = records::tree::memberOf(result, "error");
    if (!error) throw RpcException("the list's result has no \"error\"");
    if (!error->is_null()) throw RpcException(error->is_string() ? error->get<std::string>() : std::string());
    if (!older) {
      list = listOf(records::tree::memberOf(result, "result"));
      reads.read = true;
    }
    emitGifs(std::string(recents ? kLoadRecentGifsDone.name() : kLoadFavoriteGifsDone.name()), list, {});
  } catch (const std::exception& error) {
    kLog.error(recents ? "error loading recent gifs: " : "error loading favorite gifs",
               {{"errMsg", std::string(error.what())}});
  }
}

void Service::onAsyncGetRecentGifsDone(const QString& response) {
  BRIDGE_SLOT { onListDone(response, m_recents, m_recentsReads, true); };
}

void Service::onAsyncGetFavoriteGifsDone(const QString& response) {
  BRIDGE_SLOT { onListDone(response, m_favorites, m_favoritesReads, false); };
}

}  // namespace gif
