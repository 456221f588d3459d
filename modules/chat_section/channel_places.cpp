/*
 * Works out a channel's rank among its category's channels from the chat list's rows, and the
 * neighbouring rank a move would ask for.
 */
#include "modules/chat_section/channel_places.h"

#include <algorithm>

namespace chat_section {

QVariantMap ChannelPlace::toVariant() const {
  return {{"categoryId", categoryId}, {"rank", rank}, {"count", count}};
}

ChannelPlace channelPlace(const std::vector<ChatItemPtr>& rows, const QString& chatId) {
  // A chat listed twice stands where its last row puts it.
  const auto found = std::find_if(rows.rbegin(), rows.rend(),
                                  [&](const ChatItemPtr& row) { return !row->isCategory() && row->id == chatId; });
  // The default place has rank -1 and count 0, which movedRank turns into -1 for either direction.
  if (found == rows.rend()) return {};
  ChannelPlace place;
  place.categoryId = (*found)->categoryId;
  // Borrowed pointers, valid while rows is: sorting them leaves the list itself untouched.
  std::vector<const ChatItem*> siblings;
  for (const ChatItemPtr& row : rows)
    if (!row->isCategory() && row->categoryId == place.categoryId) siblings.push_back(row.get());
  // Rows A, B, C at positions 5, 2, 2 sort to B, C, A, so C gets rank 1 of 3.
  std::stable_sort(siblings.begin(), siblings.end(),
                   [](const ChatItem* a, const ChatItem* b) { return a->position < b->position; });
  const auto at = std::find_if(siblings.begin(), siblings.end(), [&](const ChatItem* row) { return row->id == chatId; });
  place.rank = int(at - siblings.begin());
  place.count = int(siblings.size());
  return place;
}

// With 3 channels, rank 1 moved by +1 gives 2, while rank 2 gives 3, not below the count, so -1.
int movedRank(const ChannelPlace& place, int direction) {
  const int target = place.rank + direction;
  if (place.rank < 0 || target < 0 || target >= place.count) return -1;
  return target;
}

QVariantList categoryChoices(const std::vector<ChatItemPtr>& rows) {
  QVariantList categories;
  for (const ChatItemPtr& row : rows)
    if (row->isCategory()) categories.append(QVariantMap{{"id", row->id}, {"name", row->name}});
  return categories;
}

}  // namespace chat_section
