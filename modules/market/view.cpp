#include "modules/market/view.h"

#include "modules/market/io_interface.h"
#include "qml_bridge/market_leaderboard_model.h"

namespace market_module {

View::View(AccessInterface& delegate, QObject* parent)
    : BridgeObject(parent),
      m_delegate(delegate),
      m_model(std::make_unique<bridge::MarketLeaderboardModel>(delegate.getMarketLeaderboardDataSource())) {}

View::~View() = default;

void View::load() { m_delegate.viewDidLoad(); }

bool View::getMarketLeaderboardLoading() {
  BRIDGE_SLOT -> bool { return m_delegate.getMarketLeaderboardLoading(); };
}

void View::setMarketLeaderboardLoading() {
  BRIDGE_SLOT { emit marketLeaderboardLoadingChanged(); };
}

qlonglong View::getTotalMarketLeaderboardModelCount() {
  BRIDGE_SLOT -> qlonglong { return m_delegate.getTotalMarketLeaderboardModelCount(); };
}

void View::setTotalMarketLeaderboardModelCount() {
  BRIDGE_SLOT { emit totalMarketLeaderboardModelCountChanged(); };
}

qlonglong View::getCurrentPage() {
  BRIDGE_SLOT -> qlonglong { return m_delegate.getCurrentPage(); };
}

void View::setCurrentPage() {
  BRIDGE_SLOT { emit currentPageChanged(); };
}

QVariant View::getMarketLeaderboardModel() {
  BRIDGE_SLOT -> QVariant { return QVariant::fromValue(static_cast<QObject*>(m_model.get())); };
}

// The loading mark (and the error line) follow at once: the request sets the loading,
// or a refused one ends it with its error.
void View::requestMarketTokenPage(qlonglong page, qlonglong pageSize, qlonglong sortOrder) {
  BRIDGE_SLOT {
    m_delegate.requestMarketTokenPage(page, pageSize, sortOrder);
    emit marketLeaderboardLoadingChanged();
    emit marketLeaderboardErrorChanged();
  };
}

void View::unsubscribeFromUpdates() {
  BRIDGE_SLOT { m_delegate.unsubscribeFromUpdates(); };
}

QString View::getMarketLeaderboardError() {
  BRIDGE_SLOT -> QString { return m_delegate.getMarketLeaderboardError(); };
}

QString View::getCurrencySymbol() {
  BRIDGE_SLOT -> QString { return m_delegate.getCurrencySymbol(); };
}

}  // namespace market_module
