/*
 * A pick updates the list in memory, then hands it to the keeper, then signals the change; a pick
 * that leaves the list equal does none of this.
 */
#include "qml_bridge/recent_emojis.h"

#include <utility>

#include "qml_bridge/emoji_table.h"

namespace bridge {

RecentEmojis::RecentEmojis(QObject* parent) : QObject(parent) {}

RecentEmojis& RecentEmojis::instance() {
  static RecentEmojis* const recent = new RecentEmojis();  // lives as long as the process
  return *recent;
}

void RecentEmojis::use(const QString& emoji) {
  const QStringList next = withRecentEmoji(m_emojis, emoji, kLimit);
  if (next == m_emojis) return;
  m_emojis = next;
  if (m_store) m_store(m_emojis);
  emit emojisChanged();
}

void RecentEmojis::attach(const void* owner, const QStringList& stored,
                          std::function<void(const QStringList&)> store) {
  m_owner = owner;
  m_store = std::move(store);
  QStringList kept;
  // Of repeated entries the first, newest one stays: a, b, a becomes a, b. The cleaned list is not
  // stored back here.
  for (const QString& emoji : stored)
    if (!emoji.isEmpty() && !kept.contains(emoji) && kept.size() < kLimit) kept.append(emoji);
  if (kept == m_emojis) return;
  m_emojis = kept;
  emit emojisChanged();
}

void RecentEmojis::detach(const void* owner) {
  // A keeper already replaced by a later attach cannot cut off its successor.
  if (owner != m_owner) return;
  m_owner = nullptr;
  m_store = nullptr;
}

}  // namespace bridge
