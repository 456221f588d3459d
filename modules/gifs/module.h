// The GIF module: shows QML the GIF picker's view as the root context property
// "gifsModule", fills its columns from the GIF service's events and hands the view's
// requests to the service. It remembers which list the user asked for last, so that a
// list that arrives after the user moved on does not replace the one on screen, and
// whether the trending list and a search are still on their way, so that the loading
// flag speaks of the list on screen: the trending answer does not end the loading of a
// search typed meanwhile, nor a search's answer that of the trending list. The main
// module makes it, loads it and deletes it with its own destroy.
#pragma once

#include <QVariant>

#include <memory>

#include "modules/gifs/io_interface.h"

class EventEmitter;
namespace gif { class Service; }
namespace main_module { class AccessInterface; }

namespace gifs {

class Controller;
class View;

class Module : public AccessInterface {
 public:
  Module(main_module::AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
         std::shared_ptr<gif::Service> gifService);
  ~Module() override;

  void destroy() override;
  void load() override;
  bool isLoaded() const override { return m_moduleLoaded; }
  void viewDidLoad() override;
  void searchGifs(const std::string& query) override;
  void getTrendingsGifs() override;
  std::vector<records::gif::GifDto> getRecentsGifs() override;
  void loadRecentGifs() override;
  void loadRecentGifsDone(const std::vector<records::gif::GifDto>& gifs) override;
  void loadTrendingGifsStarted() override;
  void loadTrendingGifsError(const std::string& error) override;
  void loadTrendingGifsDone(const std::vector<records::gif::GifDto>& gifs) override;
  void searchGifsStarted() override;
  void searchGifsError(const std::string& error) override;
  void serachGifsDone(const std::vector<records::gif::GifDto>& gifs) override;
  std::vector<records::gif::GifDto> getFavoritesGifs() override;
  void loadFavoriteGifs() override;
  void loadFavoriteGifsDone(const std::vector<records::gif::GifDto>& gifs) override;
  void toggleFavoriteGif(const records::gif::GifDto& gif) override;
  void addToRecentsGif(const records::gif::GifDto& gif) override;
  bool isFavorite(const records::gif::GifDto& gif) override;

  View* view() const { return m_view.get(); }

 private:
  enum class Shown { None, Trending, Search, Recents, Favorites };
  // Fills the columns only when the list is the one the user asked for last.
  void fillIfShown(Shown list, const std::vector<records::gif::GifDto>& gifs);
  // Marks the provider query for `list` as under way or answered, then sets the view's
  // loading flag to whether the list on screen is still on its way.
  void setUnderWay(Shown list, bool underWay);

  main_module::AccessInterface& m_delegate;
  std::unique_ptr<View> m_view;
  QVariant m_viewVariant;
  std::unique_ptr<Controller> m_controller;
  bool m_moduleLoaded = false;
  Shown m_shown = Shown::None;
  bool m_trendingUnderWay = false;
  bool m_searchUnderWay = false;
};

}  // namespace gifs
