#include "modules/wallet_section/all_tokens/token_group_mirror.h"

#include <QAnyStringView>
#include <QUtf8StringView>

#include <optional>

namespace all_tokens {

namespace {

// Compared without converting either side, so that a refresh over an unchanged list of
// many thousand groups makes no text.
bool same(const QString& row, const std::string& group) { return QAnyStringView::equal(row, QUtf8StringView(group)); }

bool sameGroup(const bridge::TokenGroupItem& row, const token::TokenGroupObj& group) {
  return row.tokens == group.tokens && row.decimals == group.decimals && same(row.key, group.key) &&
         same(row.name, group.name) && same(row.symbol, group.symbol) && same(row.logoUri, group.logoUri);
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
    if (place < m_groups.size() && same(m_groups[place]->key, group->key)) {
      kept = m_groups[place];
    } else {
      if (!previous) {
        previous.emplace();
        previous->reserve(qsizetype(m_groups.size()));
        for (const bridge::SharedTokenGroup& row : m_groups) previous->insert(row->key, row);
      }
      kept = previous->value(QString::fromStdString(group->key));
    }
    ++place;
    if (kept && sameGroup(*kept, *group)) {
      next.push_back(std::move(kept));
      continue;
    }
    auto row = std::make_shared<bridge::TokenGroupItem>();
    row->key = QString::fromStdString(group->key);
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
