/*
 * Ranks the emoji table against the typed search and lets a sorting proxy show the result. Setting
 * the search fills m_ranks, one number per table row, and attaching the source again makes the
 * proxy run filterAcceptsRow and lessThan, which both read those ranks. Without a search the ranks
 * are empty, and the group alone decides what shows. Rows given to callers are proxy rows and must
 * be mapped to the source before they index the table.
 */
#include "qml_bridge/qml_types/emoji_search_model.h"

#include <QRegularExpression>

#include "qml_bridge/boundary_guard.h"
#include "qml_bridge/emoji_model.h"
#include "qml_bridge/qml_types/count_changes.h"
#include "qml_bridge/recent_emojis.h"

namespace qml_types {
namespace {

// The words of a name or a search, in lower case: spaces, hyphens, colons and commas part them.
QStringList wordsOf(const QString& text) {
  static const QRegularExpression separators(QStringLiteral("[\\s\\-:,]+"));
  return text.toLower().split(separators, Qt::SkipEmptyParts);
}

// 0: the name is the search; 1: the name begins with it; 2: each search word begins a word
// of the name; -1: not found.
int rankOf(const QString& name, const QStringList& searchWords, const QString& search) {
  // For "red heart", the search "red he" gives 1 and "he red" gives 2, since the order of the
  // search words matters only to the prefix test at the end. A search of separators alone, such as
  // "-", has no words, so the loop rejects no name.
  const QString lowered = name.toLower();
  if (lowered == search) return 0;
  const QStringList nameWords = wordsOf(name);
  for (const QString& word : searchWords) {
    bool found = false;
    for (const QString& nameWord : nameWords) {
      if (nameWord.startsWith(word)) {
        found = true;
        break;
      }
    }
    if (!found) return -1;
  }
  return lowered.startsWith(search) ? 1 : 2;
}

}  // namespace

EmojiSearchModel::EmojiSearchModel(QObject* parent)
    : QSortFilterProxyModel(parent), m_source(std::make_unique<bridge::EmojiModel>()) {
  announceCountChanges(this);
  connect(&bridge::RecentEmojis::instance(), &bridge::RecentEmojis::emojisChanged, this,
          &EmojiSearchModel::recentChanged);
  setSourceModel(m_source.get());
  // Without a sort column the proxy would never call lessThan and the ranks would not order
  // anything. The column stays set when the source model is swapped.
  sort(0);
}

EmojiSearchModel::~EmojiSearchModel() {
  // The proxy lets go of its rows before the model that holds them goes.
  setSourceModel(nullptr);
}

QString EmojiSearchModel::searchText() const {
  BRIDGE_SLOT { return m_searchText; };
}

// The ranks are rebuilt while no source is attached, because attaching it filters and sorts at
// once from m_ranks.
void EmojiSearchModel::setSearchText(const QString& text) {
  BRIDGE_SLOT {
    if (text == m_searchText) return;
    m_searchText = text;
    // A new search reorders the rows and changes their number: views take that as a reset
    // (a layout change that also changes the number of rows confuses them).
    setSourceModel(nullptr);
    rankRows();
    setSourceModel(m_source.get());
    emit searchTextChanged();
  };
}

QString EmojiSearchModel::group() const {
  BRIDGE_SLOT { return m_group; };
}

// During a search the filter ignores the group, so a change then shows only once the search is
// cleared.
void EmojiSearchModel::setGroup(const QString& group) {
  BRIDGE_SLOT {
    if (group == m_group) return;
    m_group = group;
    invalidateFilter();
    emit groupChanged();
  };
}

int EmojiSearchModel::count() const {
  BRIDGE_SLOT { return rowCount(); };
}

// Compares with the last name only, so it relies on the table keeping each group's rows together:
// A, A, B gives A, B, but A, B, A would list A twice.
QStringList EmojiSearchModel::groups() const {
  BRIDGE_SLOT {
    QStringList names;
    for (const auto& entry : m_source->items())
      if (names.isEmpty() || names.last() != entry.group) names.append(entry.group);
    return names;
  };
}

// Starts a new entry at the same places as groups(), so equal positions in the two lists belong
// together.
QStringList EmojiSearchModel::groupEmojis() const {
  BRIDGE_SLOT {
    QStringList firsts;
    QString last;
    for (const auto& entry : m_source->items()) {
      if (!firsts.isEmpty() && entry.group == last) continue;
      firsts.append(entry.emoji);
      last = entry.group;
    }
    return firsts;
  };
}

QStringList EmojiSearchModel::recent() const {
  BRIDGE_SLOT { return bridge::RecentEmojis::instance().emojis(); };
}

QString EmojiSearchModel::emojiAt(int row) const {
  BRIDGE_SLOT -> QString {
    if (row < 0 || row >= rowCount()) return {};
    return m_source->items()[mapToSource(index(row, 0)).row()].emoji;
  };
}

QString EmojiSearchModel::nameAt(int row) const {
  BRIDGE_SLOT -> QString {
    if (row < 0 || row >= rowCount()) return {};
    return m_source->items()[mapToSource(index(row, 0)).row()].name;
  };
}

QString EmojiSearchModel::nameOf(const QString& emoji) const {
  BRIDGE_SLOT -> QString {
    for (const auto& entry : m_source->items())
      if (entry.emoji == emoji) return entry.name;
    return {};
  };
}

void EmojiSearchModel::use(const QString& emoji) {
  BRIDGE_SLOT { bridge::RecentEmojis::instance().use(emoji); };
}

// A search of spaces alone counts as none, just as in rankRows, which then leaves m_ranks empty. A
// real search looks through all groups.
bool EmojiSearchModel::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
  return bridge::guarded("filterAcceptsRow", [&] {
    if (!m_searchText.trimmed().isEmpty())
      return sourceRow < int(m_ranks.size()) && m_ranks[size_t(sourceRow)] >= 0;
    return m_group.isEmpty() || m_source->items()[sourceRow].group == m_group;
  });
}

// Equal ranks fall back to the table's order, and with no ranks every row counts as 0. Table row
// 40 with rank 1 comes before row 3 with rank 2.
bool EmojiSearchModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  return bridge::guarded("lessThan", [&] {
    const auto rankAt = [this](int row) {
      return row < int(m_ranks.size()) ? m_ranks[size_t(row)] : 0;
    };
    const int leftRank = rankAt(left.row());
    const int rightRank = rankAt(right.row());
    if (leftRank != rightRank) return leftRank < rightRank;
    return left.row() < right.row();
  });
}

void EmojiSearchModel::rankRows() {
  m_ranks.clear();
  const QString search = m_searchText.trimmed().toLower();
  if (search.isEmpty()) return;
  const QStringList searchWords = wordsOf(search);
  m_ranks.reserve(m_source->items().size());
  for (const auto& entry : m_source->items()) m_ranks.push_back(rankOf(entry.name, searchWords, search));
}

}  // namespace qml_types
