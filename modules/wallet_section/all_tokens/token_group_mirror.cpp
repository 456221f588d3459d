#include "modules/wallet_section/all_tokens/token_group_mirror.h"

#include <optional>

namespace all_tokens {

namespace {

// Texts are compared without converting either side, so that a refresh over an
// unchanged list of many thousand groups makes no text. A row whose texts have the same
// keeper as the group's views the very same texts, which never change once made; only a
// group's tokens may grow.
bool sameGroup(const bridge::TokenGroupItem& row, const token::TokenGroup& group) {
  if (row.tokens != group->tokens || row.decimals != group->decimals) return false;
  if (group->textsKeptBy(row.source)) return true;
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
    // The row made with the list, unless the group took more tokens since.
    bridge::SharedTokenGroup prepared = group->takeShownRow();
    next.push_back(prepared && sameGroup(*prepared, group) ? std::move(prepared) : token::shownRowOf(*group));
  }
  m_groups = std::move(next);
}

}  // namespace all_tokens
