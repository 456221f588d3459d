// The GIF service's background task bodies: they run on pool workers and answer the
// service's slots, the stored lists with JSON texts and a provider query by reference.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/tasks/task_result.h"
#include "records/gif/gif_dto.h"

namespace gif {

// A provider query's answer: the GIFs read from the provider's document, or the error
// (non-empty) that stopped the query, with the events and the query it answers.
struct KlipyQueryResult : TaskResultObject {
  std::vector<records::gif::GifDto> gifs;
  std::string event;
  std::string errorEvent;
  std::string error;
  std::string query;
};

// A provider query (AsyncKlipyQueryArg): hands the key to the backend first when the
// service has not seen a reply yet, then fetches and reads the provider's document.
// Answers a KlipyQueryResult by reference (the slot gets the id to take it by), so the
// GIFs are not written out as text only to be read back on the main thread. The key is
// never logged.
void asyncKlipyQuery(std::string_view argText);
// The backend's stored lists: its whole reply, or {"error"} on a failure.
void asyncGetRecentGifsTask(std::string_view argText);
void asyncGetFavoriteGifsTask(std::string_view argText);

}  // namespace gif
