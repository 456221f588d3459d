// The GIF service: trending GIFs and search from the outside GIF provider (through the
// backend, in background tasks), and the recent and favourite GIFs the backend keeps.
// It holds the three lists while the program runs and announces every load on the
// event bus (gif_events.h); the lists are handed out as copies.
#pragma once

#include <QString>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qml_bridge/bridge_object.h"
#include "records/gif/gif_dto.h"

class EventEmitter;
class ThreadPool;
namespace settings { class Service; }

namespace gif {

class Service : public bridge::BridgeObject {
  Q_OBJECT

 public:
  Service(std::shared_ptr<settings::Service> settingsService, std::shared_ptr<EventEmitter> events,
          std::shared_ptr<ThreadPool> threadpool);
  ~Service() override;

  // "searchGifsStarted", then "searchGifsDone" or "searchGifsError". Only the result
  // of the query last asked is announced; an earlier one still in flight is dropped.
  void searchGifs(const std::string& query);
  // "loadTrendingGifsDone" from the cache at once, or "loadTrendingGifsStarted" and a
  // provider query.
  void getTrendingsGifs();
  std::vector<records::gif::GifDto> getRecents() const;
  void loadRecentGifs();
  std::vector<records::gif::GifDto> getFavorites() const;
  void loadFavoriteGifs();
  bool isFavorite(const records::gif::GifDto& gif) const;
  // Both store the changed list in the backend; when the store fails the failure is
  // logged and the list is what it was before. A list not yet read from the backend this
  // run is read first, so that the store keeps what earlier runs kept; when that read
  // fails the change is logged and not made.
  void toggleFavoriteGif(const records::gif::GifDto& gif);
  void addToRecents(const records::gif::GifDto& gif);

  // The query text of a search: "search?q=" + the form-encoded text + "&".
  static std::string searchQuery(const std::string& text);

 public slots:
  void onAsyncGetRecentGifsDone(const QString& response);
  void onAsyncGetFavoriteGifsDone(const QString& response);
  void onAsyncKlipyQueryDone(const QString& response);

 private:
  void startProviderQuery(const std::string& query, const std::string& event, const std::string& errorEvent);
  void emitGifs(const std::string& event, std::vector<records::gif::GifDto> gifs, std::string error);
  // What the service knows of a stored list beside its entries.
  struct ListReads {
    bool read = false;       // read from the backend this run
    int unanswered = 0;      // loads asked and not yet answered
    bool changed = false;    // changed and stored while loads were unanswered
  };
  void onListDone(const QString& response, std::vector<records::gif::GifDto>& list, ListReads& reads, bool recents);
  bool readBeforeChange(const char* method, std::vector<records::gif::GifDto>& list, ListReads& reads, bool recents);
  void storeList(const char* method, std::vector<records::gif::GifDto>& list, ListReads& reads,
                 std::vector<records::gif::GifDto> changed);

  std::shared_ptr<ThreadPool> m_threadpool;
  std::shared_ptr<settings::Service> m_settingsService;
  std::vector<records::gif::GifDto> m_favorites;
  std::vector<records::gif::GifDto> m_recents;
  std::vector<records::gif::GifDto> m_trending;
  ListReads m_favoritesReads;
  ListReads m_recentsReads;
  std::shared_ptr<EventEmitter> m_events;
  bool m_apiKeySet = false;
  // The query last asked under each done event: a result for another query is stale.
  std::map<std::string, std::string> m_lastQuery;
};

}  // namespace gif
