#include "modules/wallet_section/all_tokens/token_group_mirror.h"

namespace all_tokens {

namespace {

bool sameGroup(const bridge::TokenGroupItem& row, const token::TokenGroupObj& group) {
  return row.tokens == group.tokens && row.decimals == group.decimals && row.key.toStdString() == group.key &&
         row.name.toStdString() == group.name && row.symbol.toStdString() == group.symbol &&
         row.logoUri.toStdString() == group.logoUri;
}

}  // namespace

void TokenGroupMirror::update(const std::vector<token::TokenGroup>& groups) {
  QHash<QString, bridge::SharedTokenGroup> previous;
  previous.reserve(qsizetype(m_groups.size()));
  for (const bridge::SharedTokenGroup& row : m_groups) previous.insert(row->key, row);

  std::vector<bridge::SharedTokenGroup> next;
  next.reserve(groups.size());
  for (const token::TokenGroup& group : groups) {
    if (!group) continue;
    const QString key = QString::fromStdString(group->key);
    if (const bridge::SharedTokenGroup kept = previous.value(key); kept && sameGroup(*kept, *group)) {
      next.push_back(kept);
      continue;
    }
    auto row = std::make_shared<bridge::TokenGroupItem>();
    row->key = key;
    row->name = QString::fromStdString(group->name);
    row->symbol = QString::fromStdString(group->symbol);
    row->decimals = group->decimals;
    row->logoUri = QString::fromStdString(group->logoUri);
    row->tokens = group->tokens;
    next.push_back(std::move(row));
  }
  m_groups = std::move(next);
}

}  // namespace all_tokens
