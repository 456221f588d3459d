/*
 * Decides which GIF lists reach the picker. A request from the view first records in m_shown which
 * list is wanted, then goes through the controller to the service; the resulting event comes back
 * through the controller to a handler here, which updates the loading flag, the error and the
 * columns. Lists other than the wanted one are dropped. The handlers for service events do nothing
 * once destroy has deleted the view.
 */
#include "modules/gifs/module.h"

#include <utility>

#include "modules/gifs/controller.h"
#include "modules/gifs/view.h"
#include "modules/main_module/io_interface.h"
#include "services/global/qml_engine.h"

namespace gifs {

using records::gif::GifDto;

// The view and the controller receive *this before construction is finished, so their constructors
// may keep the reference but must not call the module.
Module::Module(main_module::AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
               std::shared_ptr<gif::Service> gifService)
    : m_delegate(delegate),
      m_view(std::make_unique<View>(*this)),
      m_viewVariant(QVariant::fromValue(static_cast<QObject*>(m_view.get()))),
      m_controller(std::make_unique<Controller>(*this, std::move(events), std::move(gifService))) {}

Module::~Module() { m_controller->release(); }

// Events are cut off first, then the variant lets go of its raw pointer to the view, and only then
// is the view deleted.
void Module::destroy() {
  m_controller->release();
  m_viewVariant = QVariant();
  m_view.reset();
}

void Module::load() {
  global::setContextProperty("gifsModule", m_viewVariant);
  // Subscribed before the view loads, because View::load calls straight back into viewDidLoad,
  // which reports the module as ready to the main module.
  m_controller->init();
  if (m_view) m_view->load();
}

void Module::viewDidLoad() {
  m_moduleLoaded = true;
  m_delegate.gifsDidLoad();
}

// An empty list is valid and clears the columns, which the started handlers use. Filling also
// removes an earlier error.
void Module::fillIfShown(Shown list, const std::vector<GifDto>& gifs) {
  if (!m_view || m_shown != list) return;
  m_view->setGifError(QString());
  m_view->fillGifColumns(gifs);
}

// Callers check m_view first. Example: a search is under way and shown when the trending answer
// arrives; m_trendingUnderWay turns false, but the flag is taken from m_searchUnderWay and stays
// true. Recents and Favorites have no such state and give false.
void Module::setUnderWay(Shown list, bool underWay) {
  (list == Shown::Trending ? m_trendingUnderWay : m_searchUnderWay) = underWay;
  m_view->setGifLoading(m_shown == Shown::Trending ? m_trendingUnderWay
                        : m_shown == Shown::Search ? m_searchUnderWay
                                                   : false);
}

void Module::searchGifs(const std::string& query) {
  // Set before the call, so that an event raised during it is already judged against the new list.
  m_shown = Shown::Search;
  m_controller->searchGifs(query);
}

void Module::getTrendingsGifs() {
  m_shown = Shown::Trending;
  m_controller->getTrendingsGifs();
}

std::vector<GifDto> Module::getRecentsGifs() {
  m_shown = Shown::Recents;
  return m_controller->getRecentsGifs();
}

void Module::loadRecentGifs() { m_controller->loadRecentGifs(); }

void Module::loadRecentGifsDone(const std::vector<GifDto>& gifs) { fillIfShown(Shown::Recents, gifs); }

void Module::loadTrendingGifsStarted() {
  if (!m_view) return;
  fillIfShown(Shown::Trending, {});
  setUnderWay(Shown::Trending, true);
}

void Module::loadTrendingGifsError(const std::string& error) {
  if (!m_view) return;
  setUnderWay(Shown::Trending, false);
  // The under-way state ends for either list, but the error text is shown only if the user still
  // wants this one.
  if (m_shown == Shown::Trending) m_view->setGifError(QString::fromStdString(error));
}

void Module::loadTrendingGifsDone(const std::vector<GifDto>& gifs) {
  if (!m_view) return;
  setUnderWay(Shown::Trending, false);
  fillIfShown(Shown::Trending, gifs);
}

void Module::searchGifsStarted() {
  if (!m_view) return;
  fillIfShown(Shown::Search, {});
  setUnderWay(Shown::Search, true);
}

void Module::searchGifsError(const std::string& error) {
  if (!m_view) return;
  setUnderWay(Shown::Search, false);
  if (m_shown == Shown::Search) m_view->setGifError(QString::fromStdString(error));
}

void Module::serachGifsDone(const std::vector<GifDto>& gifs) {
  if (!m_view) return;
  setUnderWay(Shown::Search, false);
  fillIfShown(Shown::Search, gifs);
}

std::vector<GifDto> Module::getFavoritesGifs() {
  m_shown = Shown::Favorites;
  return m_controller->getFavoritesGifs();
}

void Module::loadFavoriteGifs() { m_controller->loadFavoriteGifs(); }

void Module::loadFavoriteGifsDone(const std::vector<GifDto>& gifs) { fillIfShown(Shown::Favorites, gifs); }

void Module::toggleFavoriteGif(const GifDto& gif) { m_controller->toggleFavoriteGif(gif); }

void Module::addToRecentsGif(const GifDto& gif) { m_controller->addToRecentsGif(gif); }

bool Module::isFavorite(const GifDto& gif) { return m_controller->isFavorite(gif); }

}  // namespace gifs
