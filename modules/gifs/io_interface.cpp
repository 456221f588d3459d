/*
 * Gives every operation of the interface a body that throws with the operation's name, so an
 * implementer overrides just what it supports and a call to the rest fails loudly instead of doing
 * nothing. Since none of the operations is pure virtual, the compiler does not report a missing
 * override; it shows up at run time, on the first call.
 */
#include "modules/gifs/io_interface.h"

#include "core/errors.h"

namespace gifs {

using records::gif::GifDto;

// The name reported here is "delete", not "destroy", so look for that word when tracing such an
// error.
void AccessInterface::destroy() { throwNoImplementation("delete"); }
void AccessInterface::load() { throwNoImplementation("load"); }
// Bodies with a result type have no return statement; they rely on throwNoImplementation not
// returning.
bool AccessInterface::isLoaded() const { throwNoImplementation("isLoaded"); }
void AccessInterface::viewDidLoad() { throwNoImplementation("viewDidLoad"); }
void AccessInterface::searchGifs(const std::string&) { throwNoImplementation("searchGifs"); }
void AccessInterface::getTrendingsGifs() { throwNoImplementation("getTrendingsGifs"); }
std::vector<GifDto> AccessInterface::getRecentsGifs() { throwNoImplementation("getRecentsGifs"); }
void AccessInterface::loadRecentGifs() { throwNoImplementation("loadRecentGifs"); }
void AccessInterface::loadRecentGifsDone(const std::vector<GifDto>&) { throwNoImplementation("loadRecentGifsDone"); }
void AccessInterface::loadTrendingGifsStarted() { throwNoImplementation("loadTrendingGifsStarted"); }
void AccessInterface::loadTrendingGifsError(const std::string&) { throwNoImplementation("loadTrendingGifsError"); }
void AccessInterface::loadTrendingGifsDone(const std::vector<GifDto>&) { throwNoImplementation("loadTrendingGifsDone"); }
void AccessInterface::searchGifsStarted() { throwNoImplementation("searchGifsStarted"); }
void AccessInterface::searchGifsError(const std::string&) { throwNoImplementation("searchGifsError"); }
// The odd spelling is part of the virtual's name, and an override spelled otherwise would leave
// this throwing body in place.
void AccessInterface::serachGifsDone(const std::vector<GifDto>&) { throwNoImplementation("serachGifsDone"); }
std::vector<GifDto> AccessInterface::getFavoritesGifs() { throwNoImplementation("getFavoritesGifs"); }
void AccessInterface::loadFavoriteGifs() { throwNoImplementation("loadFavoriteGifs"); }
void AccessInterface::loadFavoriteGifsDone(const std::vector<GifDto>&) { throwNoImplementation("loadFavoriteGifsDone"); }
void AccessInterface::toggleFavoriteGif(const GifDto&) { throwNoImplementation("toggleFavoriteGif"); }
void AccessInterface::addToRecentsGif(const GifDto&) { throwNoImplementation("addToRecentsGif"); }
bool AccessInterface::isFavorite(const GifDto&) { throwNoImplementation("isFavorite"); }

}  // namespace gifs
