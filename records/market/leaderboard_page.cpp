/*
 * Reads leaderboard pages and their price updates from JSON text; both functions rely on the field
 * tables and differ only in record type.
 */
#include "records/market/leaderboard_page.h"

namespace records::market {

std::shared_ptr<LeaderboardPage> readLeaderboardPage(std::string_view text) {
  return fromJson<std::shared_ptr<LeaderboardPage>>(text, Mode::Lenient);
}

std::shared_ptr<LeaderboardPagePrices> readLeaderboardPagePrices(std::string_view text) {
  return fromJson<std::shared_ptr<LeaderboardPagePrices>>(text, Mode::Lenient);
}

}  // namespace records::market
