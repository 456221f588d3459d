// The market section's view (QML: marketSection): the leaderboard rows of the page last
// loaded, its loading state, the leaderboard's total count, the page last asked for,
// why the last request failed and the sign of the page's currency, and the slots that
// ask for a page and end the live updates. The getters read the module each time; the
// setters only announce that a value may have changed.
#pragma once

#include <QString>
#include <QVariant>

#include <memory>

#include "qml_bridge/bridge_object.h"

namespace bridge { class MarketLeaderboardModel; }

namespace market_module {

class AccessInterface;

class View : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(bool marketLeaderboardLoading READ getMarketLeaderboardLoading NOTIFY marketLeaderboardLoadingChanged FINAL)
  Q_PROPERTY(qlonglong totalMarketLeaderboardModelCount READ getTotalMarketLeaderboardModelCount NOTIFY
                 totalMarketLeaderboardModelCountChanged FINAL)
  Q_PROPERTY(qlonglong currentPage READ getCurrentPage NOTIFY currentPageChanged FINAL)
  Q_PROPERTY(QVariant marketLeaderboardModel READ getMarketLeaderboardModel NOTIFY marketLeaderboardModelChanged FINAL)
  Q_PROPERTY(QString marketLeaderboardError READ getMarketLeaderboardError NOTIFY marketLeaderboardErrorChanged FINAL)
  Q_PROPERTY(QString currencySymbol READ getCurrencySymbol NOTIFY currencySymbolChanged FINAL)

 public:
  // The delegate (the module) outlives the view.
  explicit View(AccessInterface& delegate, QObject* parent = nullptr);
  ~View() override;

  bridge::MarketLeaderboardModel& model() const { return *m_model; }
  // Loads the view: the module learns that it has.
  void load();

 signals:
  void marketLeaderboardLoadingChanged();
  void totalMarketLeaderboardModelCountChanged();
  void currentPageChanged();
  void marketLeaderboardModelChanged();
  void marketLeaderboardErrorChanged();
  void currencySymbolChanged();

 public slots:
  bool getMarketLeaderboardLoading();
  void setMarketLeaderboardLoading();
  qlonglong getTotalMarketLeaderboardModelCount();
  void setTotalMarketLeaderboardModelCount();
  qlonglong getCurrentPage();
  void setCurrentPage();
  QVariant getMarketLeaderboardModel();
  void requestMarketTokenPage(qlonglong page, qlonglong pageSize, qlonglong sortOrder);
  void unsubscribeFromUpdates();
  QString getMarketLeaderboardError();
  QString getCurrencySymbol();

 private:
  AccessInterface& m_delegate;
  std::unique_ptr<bridge::MarketLeaderboardModel> m_model;
};

}  // namespace market_module
