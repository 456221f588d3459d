// What the market view and controller ask of the market module. An operation the
// object does not answer raises "No implementation available" naming it.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

#include "qml_bridge/market_leaderboard_model.h"

namespace market_module {

class AccessInterface {
 public:
  using DataSource = bridge::MarketLeaderboardModel::DataSource;

  virtual ~AccessInterface() = default;

  virtual void load();
  virtual bool isLoaded() const;
  virtual void viewDidLoad();
  virtual bool getMarketLeaderboardLoading() const;
  virtual std::int64_t getTotalMarketLeaderboardModelCount() const;
  virtual std::int64_t getCurrentPage() const;
  // Why the last page request failed; empty while none failed.
  virtual QString getMarketLeaderboardError() const;
  virtual DataSource getMarketLeaderboardDataSource();
  virtual void loadPage();
  // The positions of the service's entries that changed (in any order, possibly
  // repeated).
  virtual void updatePage(const std::vector<std::int64_t>& changedRows);
  virtual void requestMarketTokenPage(std::int64_t page, std::int64_t pageSize, std::int64_t sortOrder);
  virtual void unsubscribeFromUpdates();
  // The sign the page's prices are written with: its currency's in the wallet's format
  // ("$", "€"), or the currency's code where no format is known.
  virtual QString getCurrencySymbol() const;
  // Reads the sign again (the page's currency or the known formats changed) and
  // announces it when it is another.
  virtual void refreshCurrencySymbol();
};

}  // namespace market_module
