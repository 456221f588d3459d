/*
 * Stands between QML and the app search module. Requests from QML are handed to the delegate
 * unchanged, while results come back through the models and the two state values, which the module
 * sets. The models are created once with the view and not replaced, so QML can keep hold of them.
 */
#include "modules/app_search/view.h"

#include "modules/app_search/chat_search_model.h"
#include "modules/app_search/io_interface.h"
#include "modules/app_search/location_menu_model.h"
#include "modules/app_search/search_results_model.h"

namespace app_search {

// The models are children of this object, and Qt deletes them with it. The delegate is held by
// reference and must outlive the view. The variant is made from m_chatSearchModel, which therefore
// has to be declared before it.
View::View(AccessInterface& delegate, QObject* parent)
    : BridgeObject(parent),
      m_delegate(delegate),
      m_resultModel(new SearchResultsModel(this)),
      m_locationMenuModel(new LocationMenuModel(this)),
      m_chatSearchModel(new ChatSearchModel(delegate, this)),
      m_chatSearchModelVariant(QVariant::fromValue<QObject*>(m_chatSearchModel)) {}

View::~View() = default;

void View::load() { m_delegate.viewDidLoad(); }

// Shares its change signal with setSearchError, so a handler should read both values. Setting the
// same value again emits nothing.
void View::setSearching(bool searching) {
  if (m_searching == searching) return;
  m_searching = searching;
  emit searchStateChanged();
}

void View::setSearchError(const QString& error) {
  if (m_searchError == error) return;
  m_searchError = error;
  emit searchStateChanged();
}

QVariant View::getSearchResultModel() {
  BRIDGE_SLOT -> QVariant { return QVariant::fromValue<QObject*>(m_resultModel); };
}

QVariant View::getLocationMenuModel() {
  BRIDGE_SLOT -> QVariant { return QVariant::fromValue<QObject*>(m_locationMenuModel); };
}

void View::prepareLocationMenuModel() {
  BRIDGE_SLOT { m_delegate.prepareLocationMenuModel(); };
}

void View::setSearchLocation(const QString& location, const QString& subLocation) {
  BRIDGE_SLOT { m_delegate.setSearchLocation(location, subLocation); };
}

QString View::getSearchLocationObject() {
  BRIDGE_SLOT -> QString { return m_delegate.getSearchLocationObject(); };
}

void View::searchMessages(const QString& searchTerm) {
  BRIDGE_SLOT { m_delegate.searchMessages(searchTerm); };
}

void View::resultItemClicked(const QString& itemId) {
  BRIDGE_SLOT { m_delegate.resultItemClicked(itemId); };
}

QVariant View::getChatSearchModel() {
  BRIDGE_SLOT -> QVariant { return m_chatSearchModelVariant; };
}

bool View::getSearching() {
  BRIDGE_SLOT -> bool { return m_searching; };
}

QString View::getSearchError() {
  BRIDGE_SLOT -> QString { return m_searchError; };
}

}  // namespace app_search
