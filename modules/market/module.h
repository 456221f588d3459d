// The market module: shows the market leaderboard service's page to QML as the root
// context property "marketSection". It owns its controller, which follows the service,
// its view and the view's leaderboard model; the main module makes it last among its
// section modules and deletes it with its own destroy.
#pragma once

#include <QVariant>

#include <memory>
#include <string>
#include <vector>

#include "modules/market/io_interface.h"

class EventEmitter;
namespace main_module { class AccessInterface; }
namespace currency { class Service; }
namespace market { class Service; }
namespace records::market { struct MarketItem; }

namespace market_module {

class Controller;
class View;

class Module : public AccessInterface {
 public:
  // The currency service gives the sign the page's prices are written with.
  Module(main_module::AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
         std::shared_ptr<market::Service> marketService, std::shared_ptr<currency::Service> currencyService = nullptr);
  ~Module() override;

  // Publishes the view, follows the service and loads the view, which reports the
  // module loaded to the main module once.
  void load() override;
  bool isLoaded() const override { return m_loaded; }
  void viewDidLoad() override;
  bool getMarketLeaderboardLoading() const override;
  std::int64_t getTotalMarketLeaderboardModelCount() const override;
  std::int64_t getCurrentPage() const override;
  QString getMarketLeaderboardError() const override;
  // The service's entries as the model's rows read them, in the service's order.
  DataSource getMarketLeaderboardDataSource() override;
  // A page arrived: the three values are announced before the rows change.
  void loadPage() override;
  // Entries of the page changed: the rows are brought in line, no value is announced.
  // While the rows stand as the entries did, only the changed ones are looked at.
  void updatePage(const std::vector<std::int64_t>& changedRows) override;
  void requestMarketTokenPage(std::int64_t page, std::int64_t pageSize, std::int64_t sortOrder) override;
  void unsubscribeFromUpdates() override;
  QString getCurrencySymbol() const override;
  void refreshCurrencySymbol() override;

  View& view() const { return *m_view; }

 private:
  main_module::AccessInterface& m_delegate;
  bool m_loaded = false;
  std::unique_ptr<Controller> m_controller;
  std::unique_ptr<View> m_view;
  QVariant m_viewVariant;
  std::shared_ptr<market::Service> m_marketService;
  std::shared_ptr<currency::Service> m_currencyService;
  // The sign last announced, so that a price tick announces none.
  QString m_shownSymbol;
  // The entries as the rows last read them, with the bytes their texts came from, so
  // that unchanged texts are not converted again.
  struct RowTexts {
    std::string id, symbol, name, image;
  };
  std::vector<bridge::MarketItem> m_rows;
  std::vector<RowTexts> m_rowTexts;
  // Brings m_rows[i] in line with entry i.
  void readEntry(std::size_t i, const records::market::MarketItem& entry);
};

}  // namespace market_module
