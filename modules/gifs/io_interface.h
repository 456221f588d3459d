// What the GIF view and controller ask of the GIF module. An operation the object does
// not answer raises "No implementation available" naming it.
#pragma once

#include <string>
#include <vector>

#include "records/gif/gif_dto.h"

namespace gifs {

class AccessInterface {
 public:
  virtual ~AccessInterface() = default;

  virtual void destroy();
  virtual void load();
  virtual bool isLoaded() const;
  virtual void viewDidLoad();
  virtual void searchGifs(const std::string& query);
  virtual void getTrendingsGifs();
  virtual std::vector<records::gif::GifDto> getRecentsGifs();
  virtual void loadRecentGifs();
  virtual void loadRecentGifsDone(const std::vector<records::gif::GifDto>& gifs);
  virtual void loadTrendingGifsStarted();
  virtual void loadTrendingGifsError(const std::string& error);
  virtual void loadTrendingGifsDone(const std::vector<records::gif::GifDto>& gifs);
  virtual void searchGifsStarted();
  virtual void searchGifsError(const std::string& error);
  virtual void serachGifsDone(const std::vector<records::gif::GifDto>& gifs);
  virtual std::vector<records::gif::GifDto> getFavoritesGifs();
  virtual void loadFavoriteGifs();
  virtual void loadFavoriteGifsDone(const std::vector<records::gif::GifDto>& gifs);
  virtual void toggleFavoriteGif(const records::gif::GifDto& gif);
  virtual void addToRecentsGif(const records::gif::GifDto& gif);
  virtual bool isFavorite(const records::gif::GifDto& gif);
};

}  // namespace gifs
