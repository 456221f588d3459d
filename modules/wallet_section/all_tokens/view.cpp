/*
 * Holds what QML sees of the module: the models it owns, the loading flags, and getters that
 * either return these or ask the delegate. The module hands the models over through setModels and
 * later lowers the flags as answers arrive. A flag is changed through raise or clear, which emit
 * its signal on a real change and stay silent otherwise.
 */
#include "modules/wallet_section/all_tokens/view.h"

#include <QtGlobal>

#include "modules/wallet_section/all_tokens/io_interface.h"
#include "qml_bridge/token_groups_model.h"
#include "qml_bridge/token_lists_model.h"

namespace all_tokens {

namespace {

// Taking QObject* makes the variant hold the base pointer type, whichever model class is passed
// in.
QVariant objectVariant(QObject* object) { return QVariant::fromValue(object); }

}  // namespace

// The delegate is a plain pointer that the view does not own, so it has to outlive the view's
// calls to it.
View::View(AccessInterface* delegate, QObject* parent) : BridgeObject(parent), m_delegate(delegate) {}

// The models read the module through their data sources; they go with the view.
View::~View() = default;

// Takes ownership of the models. Calling it again would delete the earlier ones and leave borrowed
// references dangling; Module calls it once, in its constructor.
void View::setModels(std::unique_ptr<bridge::TokenListsModel> tokenLists,
                     std::unique_ptr<bridge::TokenGroupsModel> groups,
                     std::unique_ptr<bridge::TokenGroupsModel> forChain,
                     std::unique_ptr<bridge::TokenGroupsModel> forChainTo,
                     std::unique_ptr<bridge::TokenGroupsModel> allChains,
                     std::unique_ptr<bridge::TokenGroupsModel> search) {
  m_tokenListsModel = std::move(tokenLists);
  m_tokenGroupsModel = std::move(groups);
  m_tokenGroupsForChainModel = std::move(forChain);
  m_tokenGroupsForChainToModel = std::move(forChainTo);
  m_tokenGroupsAllChainsModel = std::move(allChains);
  m_searchResultModel = std::move(search);
}

AccessInterface& View::delegate() const {
  // qFatal ends the program, so the dereference below is not reached with a null delegate.
  if (!m_delegate) qFatal("cannot dispatch; dispatcher is nil");
  return *m_delegate;
}

void View::raise(bool& flag, Notify signal) {
  if (flag) return;
  // Set before the signal, so a slot that reads the property during the emit gets the new value.
  flag = true;
  emit(this->*signal)();
}

void View::clear(bool& flag, Notify signal) {
  // Makes a repeated clear harmless: a second answer for the same wait emits nothing.
  if (!flag) return;
  flag = false;
  emit(this->*signal)();
}

void View::clearMarketHistoryIsLoading() { clear(m_marketHistoryIsLoading, &View::marketHistoryIsLoadingChanged); }
void View::clearTokenListsLoading() { clear(m_tokenListsLoading, &View::tokenListsLoadingChanged); }
void View::clearGroupsForChainLoading() { clear(m_groupsForChainLoading, &View::groupsForChainLoadingChanged); }
void View::clearGroupsForChainToLoading() { clear(m_groupsForChainToLoading, &View::groupsForChainToLoadingChanged); }

QVariant View::getMarketHistoryIsLoading() const {
  BRIDGE_SLOT { return QVariant(m_marketHistoryIsLoading); };
}

QVariant View::getTokenListUpdatedAt() {
  // Asked of the delegate at each read and not stored, so tokenListUpdatedAtChanged is what makes
  // a QML binding fetch it again.
  BRIDGE_SLOT { return QVariant(qlonglong(delegate().getLastTokensUpdate())); };
}

QVariant View::getTokenListsModel() const {
  // The variant carries a pointer and the view keeps ownership, so it is valid only as long as the
  // view lives. The same holds for the group model getters below.
  BRIDGE_SLOT { return objectVariant(m_tokenListsModel.get()); };
}
QVariant View::getTokenGroupsForChainModel() const {
  BRIDGE_SLOT { return objectVariant(m_tokenGroupsForChainModel.get()); };
}
QVariant View::getTokenGroupsForChainToModel() const {
  BRIDGE_SLOT { return objectVariant(m_tokenGroupsForChainToModel.get()); };
}
QVariant View::getSearchResultModel() const {
  BRIDGE_SLOT { return objectVariant(m_searchResultModel.get()); };
}
QVariant View::getTokenGroupsModel() const {
  BRIDGE_SLOT { return objectVariant(m_tokenGroupsModel.get()); };
}

bool View::getGroupsForChainLoading() const {
  BRIDGE_SLOT { return m_groupsForChainLoading; };
}
bool View::getGroupsForChainToLoading() const {
  BRIDGE_SLOT { return m_groupsForChainToLoading; };
}
bool View::getTokenListsLoading() const {
  BRIDGE_SLOT { return m_tokenListsLoading; };
}

}  // namespace all_tokens
