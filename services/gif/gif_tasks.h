// The GIF service's background task bodies: they run on pool workers and answer the
// service's slots with JSON texts.
#pragma once

#include <string_view>

namespace gif {

// A provider query (AsyncKlipyQueryArg): hands the key to the backend first when the
// service has not seen a reply yet, then fetches and reads the provider's document.
// Answers {"items", "event", "errorEvent", "error": "", "query"} or, on a failure,
// {"error", "event", "errorEvent", "query"}. The key is never logged.
void asyncKlipyQuery(std::string_view argText);
// The backend's stored lists: its whole reply, or {"error"} on a failure.
void asyncGetRecentGifsTask(std::string_view argText);
void asyncGetFavoriteGifsTask(std::string_view argText);

}  // namespace gif
