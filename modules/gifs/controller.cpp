/*
 * Links the GIF service to the module along two paths. A load or search call returns nothing; its
 * outcome comes back as a service event, which a handler registered by init turns into a delegate
 * call. The recents, favourites and isFavorite queries instead return the service's answer
 * directly. init therefore has to run before the first load or search, or the outcome does not
 * reach the delegate.
 */
#include "modules/gifs/controller.h"

#include <utility>

#include "modules/gifs/io_interface.h"
#include "services/gif/gif_events.h"
#include "services/gif/service.h"

namespace gifs {

using records::gif::GifDto;

Controller::Controller(AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
                       std::shared_ptr<gif::Service> gifService)
    : m_delegate(delegate), m_gifService(std::move(gifService)), m_subscriptions(std::move(events)) {}

// Each handler captures this and calls through m_delegate, so the subscriptions must end before
// either object goes.
void Controller::init() {
  using gif::GifsArgs;
  m_subscriptions.on(gif::kLoadRecentGifsDone, [this](const GifsArgs& a) { m_delegate.loadRecentGifsDone(a.gifs); });
  m_subscriptions.on(gif::kLoadFavoriteGifsDone,
                     [this](const GifsArgs& a) { m_delegate.loadFavoriteGifsDone(a.gifs); });
  // The started events are taken as plain Args, because their handlers need neither a list nor an
  // error text.
  m_subscriptions.on(gif::kLoadTrendingGifsStarted, [this](const Args&) { m_delegate.loadTrendingGifsStarted(); });
  m_subscriptions.on(gif::kLoadTrendingGifsDone,
                     [this](const GifsArgs& a) { m_delegate.loadTrendingGifsDone(a.gifs); });
  m_subscriptions.on(gif::kLoadTrendingGifsError, [this](const GifsArgs& a) { m_delegate.loadTrendingGifsError(a.error); });
  m_subscriptions.on(gif::kSearchGifsStarted, [this](const Args&) { m_delegate.searchGifsStarted(); });
  // The delegate's method really is spelled serachGifsDone; a rename has to cover the interface
  // and its overrides too.
  m_subscriptions.on(gif::kSearchGifsDone, [this](const GifsArgs& a) { m_delegate.serachGifsDone(a.gifs); });
  m_subscriptions.on(gif::kSearchGifsError, [this](const GifsArgs& a) { m_delegate.searchGifsError(a.error); });
}

void Controller::searchGifs(const std::string& query) { m_gifService->searchGifs(query); }
void Controller::getTrendingsGifs() { m_gifService->getTrendingsGifs(); }
std::vector<GifDto> Controller::getRecentsGifs() const { return m_gifService->getRecents(); }
void Controller::loadRecentGifs() { m_gifService->loadRecentGifs(); }
std::vector<GifDto> Controller::getFavoritesGifs() const { return m_gifService->getFavorites(); }
void Controller::loadFavoriteGifs() { m_gifService->loadFavoriteGifs(); }
void Controller::toggleFavoriteGif(const GifDto& gif) { m_gifService->toggleFavoriteGif(gif); }
void Controller::addToRecentsGif(const GifDto& gif) { m_gifService->addToRecents(gif); }
bool Controller::isFavorite(const GifDto& gif) const { return m_gifService->isFavorite(gif); }

}  // namespace gifs
