#include "modules/market/module.h"

#include <QString>

#include <utility>

#include "modules/main_module/io_interface.h"
#include "modules/market/controller.h"
#include "modules/market/view.h"
#include "qml_bridge/market_leaderboard_model.h"
#include "records/market/leaderboard_page.h"
#include "services/global/qml_engine.h"
#include "services/market/service.h"

namespace market_module {

Module::Module(main_module::AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
               std::shared_ptr<market::Service> marketService)
    : m_delegate(delegate),
      m_controller(std::make_unique<Controller>(*this, std::move(events), marketService)),
      m_view(std::make_unique<View>(*this)),
      m_viewVariant(QVariant::fromValue(static_cast<QObject*>(m_view.get()))),
      m_marketService(std::move(marketService)) {}

Module::~Module() { m_controller->release(); }

void Module::load() {
  global::setContextProperty("marketSection", m_viewVariant);
  m_controller->init();
  m_view->load();
}

void Module::viewDidLoad() {
  if (m_loaded) return;
  m_loaded = true;
  m_delegate.walletSectionDidLoad();
}

bool Module::getMarketLeaderboardLoading() const { return m_controller->loading(); }
std::int64_t Module::getTotalMarketLeaderboardModelCount() const { return m_controller->totalCount(); }
std::int64_t Module::getCurrentPage() const { return m_controller->currentPage(); }
QString Module::getMarketLeaderboardError() const { return QString::fromStdString(m_controller->pageRequestError()); }

namespace {

// Converts a text only when its bytes changed: a price tick leaves the names, symbols
// and images of the page as they were, and converting them again would cost more than
// the rest of the tick.
void assignText(std::string& keptBytes, QString& kept, const std::string& text) {
  if (keptBytes == text) return;
  keptBytes = text;
  kept = QString::fromStdString(text);
}

}  // namespace

Module::DataSource Module::getMarketLeaderboardDataSource() {
  return [this]() -> const std::vector<bridge::MarketItem>* {
    const market::Service::Entries& entries = m_controller->entries();
    m_rows.resize(entries.size());
    m_rowTexts.resize(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const records::market::MarketItem& entry = *entries[i];
      bridge::MarketItem& row = m_rows[i];
      RowTexts& texts = m_rowTexts[i];
      assignText(texts.id, row.id, entry.id);
      assignText(texts.symbol, row.symbol, entry.symbol);
      assignText(texts.name, row.name, entry.name);
      assignText(texts.image, row.image, entry.image);
      row.current_price = entry.current_price;
      row.market_cap = entry.market_cap;
      row.total_volume = entry.total_volume;
      row.price_change_percentage_24h = entry.price_change_percentage_24h;
    }
    return &m_rows;
  };
}

void Module::loadPage() {
  emit m_view->marketLeaderboardLoadingChanged();
  emit m_view->totalMarketLeaderboardModelCountChanged();
  emit m_view->currentPageChanged();
  emit m_view->marketLeaderboardErrorChanged();
  m_view->model().refresh();
}

void Module::updatePage() { m_view->model().refresh(); }

void Module::requestMarketTokenPage(std::int64_t page, std::int64_t pageSize, std::int64_t sortOrder) {
  m_controller->fetchMarketTokenPage(page, pageSize, sortOrder);
}

void Module::unsubscribeFromUpdates() { m_controller->unsubscribeFromLeaderboard(); }

}  // namespace market_module
