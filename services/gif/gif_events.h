// The events of the GIF service: each one's name and the record its handlers get.
#pragma once

#include <string>
#include <vector>

#include "core/events/args.h"
#include "core/events/event.h"
#include "records/gif/gif_dto.h"

namespace gif {

// The GIFs of a list, or the failure text of a provider query (gifs then empty).
struct GifsArgs : Args {
  std::vector<records::gif::GifDto> gifs;
  std::string error;
};

inline constexpr Event<Args> kSearchGifsStarted{"searchGifsStarted"};
inline constexpr Event<GifsArgs> kSearchGifsDone{"searchGifsDone"};
inline constexpr Event<GifsArgs> kSearchGifsError{"searchGifsError"};
inline constexpr Event<Args> kLoadTrendingGifsStarted{"loadTrendingGifsStarted"};
inline constexpr Event<GifsArgs> kLoadTrendingGifsDone{"loadTrendingGifsDone"};
inline constexpr Event<GifsArgs> kLoadTrendingGifsError{"loadTrendingGifsError"};
inline constexpr Event<Args> kLoadRecentGifsStarted{"loadRecentGifsStarted"};
inline constexpr Event<GifsArgs> kLoadRecentGifsDone{"loadRecentGifsDone"};
inline constexpr Event<Args> kLoadFavoriteGifsStarted{"loadFavoriteGifsStarted"};
inline constexpr Event<GifsArgs> kLoadFavoriteGifsDone{"loadFavoriteGifsDone"};

}  // namespace gif
