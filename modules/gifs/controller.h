// The GIF module's controller: follows the GIF service's events for the module and
// passes the module's requests to the service unchanged.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/events/event_subscriptions.h"
#include "records/gif/gif_dto.h"

class EventEmitter;
namespace gif { class Service; }

namespace gifs {

class AccessInterface;

class Controller {
 public:
  Controller(AccessInterface& delegate, std::shared_ptr<EventEmitter> events, std::shared_ptr<gif::Service> gifService);

  // The service's "...Done", "...Started" and "...Error" events reach the module.
  void init();
  // No more events reach the module.
  void release() { m_subscriptions.disconnectAll(); }

  void searchGifs(const std::string& query);
  void getTrendingsGifs();
  std::vector<records::gif::GifDto> getRecentsGifs() const;
  void loadRecentGifs();
  std::vector<records::gif::GifDto> getFavoritesGifs() const;
  void loadFavoriteGifs();
  void toggleFavoriteGif(const records::gif::GifDto& gif);
  void addToRecentsGif(const records::gif::GifDto& gif);
  bool isFavorite(const records::gif::GifDto& gif) const;

 private:
  AccessInterface& m_delegate;
  std::shared_ptr<gif::Service> m_gifService;
  EventSubscriptions m_subscriptions;
};

}  // namespace gifs
