/*
 * Keeps one row per dapp item and tells QML of each change through the base's appendRow and
 * resetRows. Each row shares ownership of its nested models, while QML is handed bare pointers to
 * the accounts, good only while something still holds them.
 */
#include "modules/browser_section/dapps/dapps_model.h"

#include <QQmlEngine>

#include <algorithm>
#include <utility>

#include "modules/browser_section/dapps/accounts_model.h"
#include "modules/browser_section/dapps/permissions_model.h"
#include "qml_bridge/role_table.h"

namespace browser_section::dapps {

DappsModel::DappsModel(QObject* parent) : CountedListModel(parent) {}
DappsModel::~DappsModel() = default;

void DappsModel::addItem(DappItem item) {
  // Items are equal only when the name and both model pointers match, so this does not keep names
  // unique; Module::fetchDapps does, by grouping before it adds.
  if (std::find(m_items.begin(), m_items.end(), item) != m_items.end()) return;
  // The nested models are the row's: QML reads them but never takes them over.
  if (item.accounts) QQmlEngine::setObjectOwnership(item.accounts.get(), QQmlEngine::CppOwnership);
  if (item.permissions) QQmlEngine::setObjectOwnership(item.permissions.get(), QQmlEngine::CppOwnership);
  // The item is moved inside the callback, between the insertion's two notices, and must not be
  // used after this.
  appendRow([&] { m_items.push_back(std::move(item)); });
}

void DappsModel::clear() {
  // The rows drop their nested models inside the reset, so a model nobody else holds is deleted
  // before QML is told to read again.
  resetRows([this] { m_items.clear(); });
}

QVariant DappsModel::dataImpl(int row, int role) const {
  const DappItem& item = m_items[static_cast<std::size_t>(row)];
  switch (role) {
    case Name: return item.name;
    case Accounts: return QVariant::fromValue(static_cast<QObject*>(item.accounts.get()));
    default: return {};
  }
}

QHash<int, QByteArray> DappsModel::roleNamesImpl() const {
  return bridge::roleNames(bridge::named<Name>("name"), bridge::named<Accounts>("accounts"));
}

}  // namespace browser_section::dapps
