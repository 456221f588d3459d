#include "modules/wallet_section/all_tokens/token_group_mirror.h"

#include <optional>

namespace all_tokens {

namespace {

// Texts are compared without converting either side, so that a refresh over an
// unchanged list of many thousand groups makes no text. A row made of this very group
// views its texts, which a group never changes once made; only its tokens may grow.
bool sameGroup(const bridge::TokenGroupItem& row, const token::TokenGroup& group) {
  if (row.tokens != group->tokens || row.decimals != group->decimals) return false;
  if (row.source == group) return true;
  return row.key.equals(group->key()) && row.name.equals(group->name()) && row.symbol.equals(group->symbol()) &&
         row.logoUri.equals(group->logoUri());
}

}  // namespace

void TokenGroupMirror::update(const std::vector<token::TokenGroup>& groups) {
  // A refresh mostly brings the same groups in the same order: each group is looked for
  // at its own place first, and only one found elsewhere goes through a table of the
  // former rows by key, made when the first such group comes.
  std::optional<QHash<QString, bridge::SharedTokenGroup>> previous;
  std::vector<bridge::SharedTokenGroup> next;
  next.reserve(groups.size());
  std::size_t place = 0;
  for (const token::TokenGroup& group : groups) {
    if (!group) continue;
    bridge::SharedTokenGroup kept;
    if (place < m_groups.size() && m_groups[place]->key.equals(group->key())) {
      kept = m_groups[place];
    } else if (!m_groups.empty()) {
      if (!previous) {
        previous.emplace();
        previous->reserve(qsizetype(m_groups.size()));
        for (const bridge::SharedTokenGroup& row : m_groups) previous->insert(row->key, row);
      }
      kept = previous->value(QString::fromUtf8(group->key()));
    }
    ++place;
    if (kept && sameGroup(*kept, group)) {
      next.push_back(std::move(kept));
      continue;
    }
    // The row views the group's texts and holds the group; its tokens are copied, as the
    // service's group may take more tokens later and the row must show what it was told.
    auto row = std::make_shared<bridge::TokenGroupItem>();
    row->key = bridge::GroupText::viewOf(group->key());
    row->name = bridge::GroupText::viewOf(group->name());
    row->symbol = bridge::GroupText::viewOf(group->symbol());
    row->decimals = group->decimals;
    row->logoUri = bridge::GroupText::viewOf(group->logoUri());
    row->tokens = group->tokens;
    row->source = group;
    next.push_back(std::move(row));
  }
  m_groups = std::move(next);
}

}  // namespace all_tokens
