/*
 * Gives QML the rows of a token criteria list. One role table, built on first use and shared by
 * the models, maps each role name to a field, a method or a small function of the item. The model
 * hands that table to its base class, which holds the rows that setItems replaces and getCount
 * counts.
 */
#include "qml_bridge/token_criteria_model.h"

namespace bridge {

namespace {

constexpr std::int64_t kEnsTokenType = 5;

const RoleTable<TokenCriteriaItem>& criteriaRoles() {
  static const RoleTable<TokenCriteriaItem> table{
      role<&TokenCriteriaItem::key>("key"),
      role<&TokenCriteriaItem::type>("type"),
      role<&TokenCriteriaItem::symbol>("symbol"),
      role("shortName", +[](const TokenCriteriaItem& item) { return QVariant(item.symbol); }),
      role<&TokenCriteriaItem::name>("name"),
      role<&TokenCriteriaItem::amount>("amount"),
      role<&TokenCriteriaItem::available>("available"),
      role<&TokenCriteriaItem::decimals>("decimals"),
  };
  return table;
}

}  // namespace

// ENS criteria are told apart by type before the contracts are looked at. A table whose first
// entry is chain 1 with address 0xab gives "1-0xab". Items of other types without contracts share
// the empty key, so keys need not be unique.
QString TokenCriteriaItem::key() const {
  if (type == kEnsTokenType) return ensPattern;
  if (contractAddresses.empty()) return QString();
  const auto& [chainId, address] = *contractAddresses.begin();
  return QString::number(chainId) + QLatin1Char('-') + QString::fromStdString(address);
}

// The braces fill the fields in their declared order. Decimals start at 0, as no parameter carries
// them.
TokenCriteriaItem initTokenCriteriaItem(const QString& symbol, const QString& name, const QString& amount,
                                        std::int64_t type, const QString& ensPattern, bool available,
                                        const records::wallet::ChainAddressTable& contractAddresses) {
  return TokenCriteriaItem{symbol, name, amount, type, ensPattern, available, contractAddresses, 0};
}

TokenCriteriaModel::TokenCriteriaModel(QObject* parent) : RowsModel(criteriaRoles(), parent) {}

TokenCriteriaModel::~TokenCriteriaModel() = default;

void TokenCriteriaModel::setItems(const std::vector<TokenCriteriaItem>& items) {
  resetItems(items);
  emit countChanged();
}

qlonglong TokenCriteriaModel::getCount() const {
  BRIDGE_SLOT { return qlonglong(items().size()); };
}

}  // namespace bridge
