/*
 * Shows the fetched token lists straight from the data source, and hands out one child model per
 * list for its tokens. A child finds its list by id at every read instead of holding on to it, so
 * the source may replace its lists between refreshes. After such a replacement refreshModel has to
 * run, so that the views and the children read again and children without a list are dropped.
 */
#include "qml_bridge/token_lists_model.h"

#include "qml_bridge/tokens_model.h"

namespace bridge {

namespace {

using records::wallet::TokenListItemObj;

// A role function sees only the record, while the tokens role needs the model's cache of children.
// This entry gives the role its name; dataImpl answers it before the table is asked.
QVariant answeredByModel(const TokenListItemObj&) { return {}; }

// Joins the three numbers with dots, so 1, 4 and 0 give "1.4.0".
QVariant versionValue(const TokenListItemObj& list) {
  return QStringLiteral("%1.%2.%3").arg(list.version.major).arg(list.version.minor).arg(list.version.patch);
}

const RoleTable<TokenListItemObj>& tokenListRoles() {
  using M = TokenListsModel;
  static const RoleTable<TokenListItemObj> table{
      role<M::Id, &TokenListItemObj::id>("id"),
      role<M::Name, &TokenListItemObj::name>("name"),
      role<M::Timestamp, &TokenListItemObj::timestamp>("timestamp"),
      role<M::FetchedTimestamp, &TokenListItemObj::fetchedTimestamp>("fetchedTimestamp"),
      role<M::Source, &TokenListItemObj::source>("source"),
      role<M::Version>("version", &versionValue),
      role<M::LogoUri, &TokenListItemObj::logoUri>("logoUri"),
      role<M::Tokens>("tokens", &answeredByModel),
  };
  return table;
}

}  // namespace

TokenListsModel::TokenListsModel(TokenListsModelDataSource dataSource, QObject* parent)
    : ItemSourceModel(std::move(dataSource.getTokenLists), tokenListRoles(), parent) {
  m_childModels.reserve(64);
}

// The children read the data source through this model, so they go first.
TokenListsModel::~TokenListsModel() { qDeleteAll(m_childModels); }

bool TokenListsModel::hasList(const QString& listId) const {
  const std::string id = listId.toStdString();
  for (const auto& list : currentItems())
    if (list && list->id == id) return true;
  return false;
}

TokensModel* TokenListsModel::getTokensModel(const QString& listId) {
  if (TokensModel* child = m_childModels.value(listId)) return child;
  // The id is captured by value, as the child outlives this call. If two lists share an id, the
  // first one is shown.
  auto* child = new TokensModel(
      [this, id = listId.toStdString()]() -> const std::vector<SharedToken>& {
        for (const auto& list : currentItems())
          if (list && list->id == id) return list->tokens;
        // The callback returns a reference, so the empty answer has to be a member that outlives
        // the call. All children share it.
        m_spareTokens.clear();
        return m_spareTokens;
      },
      this);
  m_childModels.insert(listId, child);
  return child;
}

void TokenListsModel::refreshModel() {
  resetModel();
  // Keys are gathered first because taking entries out of the hash inside the loop would
  // invalidate its iterator.
  QList<QString> gone;
  for (auto child = m_childModels.cbegin(); child != m_childModels.cend(); ++child) {
    if (hasList(child.key()))
      child.value()->resetModel();
    else
      gone << child.key();
  }
  // Deferred, as a view may still hold the child of a row that just went.
  for (const QString& key : gone) m_childModels.take(key)->deleteLater();
}

QVariant TokenListsModel::dataImpl(int row, int role) const {
  if (role == Tokens) {
    const auto& lists = currentItems();
    // A negative row becomes a huge unsigned number and fails the same bounds check.
    if (std::size_t(row) >= lists.size() || !lists[std::size_t(row)]) return QVariant();
    // Reading this role may create the child and store it in the cache, hence the const_cast.
    return QVariant::fromValue(static_cast<QObject*>(
        const_cast<TokenListsModel*>(this)->getTokensModel(QString::fromStdString(lists[std::size_t(row)]->id))));
  }
  return ItemSourceModel::dataImpl(row, role);
}

qlonglong TokenListsModel::getCount() const {
  BRIDGE_SLOT { return qlonglong(currentItems().size()); };
}

}  // namespace bridge
