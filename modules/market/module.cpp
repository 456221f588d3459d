#include "modules/market/module.h"

#include <QString>

#include <utility>

#include "core/utils/ascii_case.h"
#include "modules/main_module/io_interface.h"
#include "modules/market/controller.h"
#include "modules/market/view.h"
#include "qml_bridge/market_leaderboard_model.h"
#include "records/market/leaderboard_page.h"
#include "services/currency/service.h"
#include "services/global/qml_engine.h"
#include "services/market/service.h"

namespace market_module {

Module::Module(main_module::AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
               std::shared_ptr<market::Service> marketService, std::shared_ptr<currency::Service> currencyService)
    : m_delegate(delegate),
      m_controller(std::make_unique<Controller>(*this, std::move(events), marketService)),
      m_view(std::make_unique<View>(*this)),
      m_viewVariant(QVariant::fromValue(static_cast<QObject*>(m_view.get()))),
      m_marketService(std::move(marketService)),
      m_currencyService(std::move(currencyService)) {}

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
    for (std::size_t i = 0; i < entries.size(); ++i) readEntry(i, *entries[i]);
    return &m_rows;
  };
}

void Module::readEntry(std::size_t i, const records::market::MarketItem& entry) {
  bridge::MarketItem& row = m_rows[i];
  RowTexts& texts = m_rowTexts[i];
  assignText(texts.id, row.key, entry.id);
  assignText(texts.symbol, row.symbol, entry.symbol);
  assignText(texts.name, row.name, entry.name);
  assignText(texts.image, row.image, entry.image);
  row.currentPrice = entry.current_price;
  row.marketCap = entry.market_cap;
  row.totalVolume = entry.total_volume;
  row.priceChangePercentage24h = entry.price_change_percentage_24h;
}

void Module::loadPage() {
  emit m_view->marketLeaderboardLoadingChanged();
  emit m_view->totalMarketLeaderboardModelCountChanged();
  emit m_view->currentPageChanged();
  emit m_view->marketLeaderboardErrorChanged();
  refreshCurrencySymbol();
  m_view->model().refresh();
}

// The page's currency, else the one a page is asked in, in the wallet's format.
QString Module::getCurrencySymbol() const {
  if (!m_marketService) return QString();
  std::string currency = asciiUpper(m_marketService->currency());
  if (currency.empty()) currency = m_marketService->displayCurrency();
  if (!m_currencyService) return QString::fromStdString(currency);
  return QString::fromStdString(m_currencyService->getCurrencyFormat(currency).symbol);
}

void Module::refreshCurrencySymbol() {
  const QString symbol = getCurrencySymbol();
  if (symbol == m_shownSymbol) return;
  m_shownSymbol = symbol;
  emit m_view->currencySymbolChanged();
}

// A price tick changes a few fields of some entries: reading those entries alone and
// comparing their rows gives the notifications a comparison of the whole page would,
// as long as the rows stood as the entries did. Otherwise (a page the rows have not
// taken yet, a position outside it) the whole page is compared.
void Module::updatePage(const std::vector<std::int64_t>& changedRows) {
  const market::Service::Entries& entries = m_controller->entries();
  bridge::MarketLeaderboardModel& model = m_view->model();
  bool inLine = m_rows.size() == entries.size() && std::size_t(model.rowCount()) == entries.size();
  for (std::size_t i = 0; inLine && i < changedRows.size(); ++i) {
    const std::int64_t row = changedRows[i];
    inLine = row >= 0 && std::size_t(row) < entries.size();
    if (inLine) readEntry(std::size_t(row), *entries[std::size_t(row)]);
  }
  // A whole entry brings its currency with it.
  refreshCurrencySymbol();
  if (inLine && model.refreshRows(m_rows, changedRows)) return;
  model.refresh();
}

void Module::requestMarketTokenPage(std::int64_t page, std::int64_t pageSize, std::int64_t sortOrder) {
  m_controller->fetchMarketTokenPage(page, pageSize, sortOrder);
}

void Module::unsubscribeFromUpdates() { m_controller->unsubscribeFromLeaderboard(); }

}  // namespace market_module
