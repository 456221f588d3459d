/*
 * Keeps a flat list of token key and chain id pairs and replaces it as a whole when it differs
 * from the new one.
 */
#include "qml_bridge/token_selector_tokens_model.h"

#include <algorithm>

namespace bridge {

namespace {

const RoleTable<TokenSelectorTokenEntry>& tokenEntryRoles() {
  using M = TokenSelectorTokensModel;
  static const RoleTable<TokenSelectorTokenEntry> table{
      role<M::Key, &TokenSelectorTokenEntry::key>("key"),
      role<M::ChainId, &TokenSelectorTokenEntry::chainId>("chainId"),
  };
  return table;
}

}  // namespace

TokenSelectorTokensModel::TokenSelectorTokensModel(std::vector<TokenSelectorTokenEntry> rows, QObject* parent)
    : RowsModel(tokenEntryRoles(), parent) {
  // Filled directly, without a reset or signal, as no view can be attached during construction.
  m_items.assign(rows);
}

void TokenSelectorTokensModel::replaceIfDifferent(const std::vector<TokenSelectorTokenEntry>& rows) {
  // Compares place by place, so the same pairs in another order count as different and cause a
  // reset.
  const bool same = std::ranges::equal(m_items, rows, [](const auto& a, const auto& b) {
    return a.chainId == b.chainId && !valuesDiffer(a.key, b.key);
  });
  if (same) return;
  resetItems(rows);
  emit countChanged();
}

qlonglong TokenSelectorTokensModel::getCount() const {
  BRIDGE_SLOT { return qlonglong(m_items.size()); };
}

}  // namespace bridge
