// The app search's object in QML, reached through the main view's appSearchModule:
// the hits of the last search, the location menu, the quick chat list, and the
// user's requests passed on to the app search module. Besides the hits it says
// whether a search is under way and why the last one failed, so that a failed
// search does not read as one that found nothing.
#pragma once

#include <QString>
#include <QVariant>

#include "qml_bridge/bridge_object.h"

namespace app_search {

class AccessInterface;
class ChatSearchModel;
class LocationMenuModel;
class SearchResultsModel;

class View : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QVariant resultModel READ getSearchResultModel CONSTANT FINAL)
  Q_PROPERTY(QVariant locationMenuModel READ getLocationMenuModel CONSTANT FINAL)
  Q_PROPERTY(QVariant chatSearchModel READ getChatSearchModel CONSTANT FINAL)
  Q_PROPERTY(bool searching READ getSearching NOTIFY searchStateChanged FINAL)
  Q_PROPERTY(QString searchError READ getSearchError NOTIFY searchStateChanged FINAL)

 public:
  explicit View(AccessInterface& delegate, QObject* parent = nullptr);
  ~View() override;

  void load();
  SearchResultsModel& resultModel() const { return *m_resultModel; }
  LocationMenuModel& locationMenuModel() const { return *m_locationMenuModel; }
  ChatSearchModel& chatSearchModel() const { return *m_chatSearchModel; }
  // Both announce searchStateChanged only when something changed.
  void setSearching(bool searching);
  void setSearchError(const QString& error);

 signals:
  void appSearchCompleted();
  void searchStateChanged();

 public slots:
  QVariant getSearchResultModel();
  QVariant getLocationMenuModel();
  void prepareLocationMenuModel();
  void setSearchLocation(const QString& location, const QString& subLocation);
  QString getSearchLocationObject();
  void searchMessages(const QString& searchTerm);
  void resultItemClicked(const QString& itemId);
  QVariant getChatSearchModel();
  bool getSearching();
  QString getSearchError();

 private:
  AccessInterface& m_delegate;
  SearchResultsModel* m_resultModel;
  LocationMenuModel* m_locationMenuModel;
  ChatSearchModel* m_chatSearchModel;
  QVariant m_chatSearchModelVariant;
  bool m_searching = false;
  QString m_searchError;
};

}  // namespace app_search
