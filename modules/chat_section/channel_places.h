// Where the channels of a community's chat list stand, read from the list's rows: the
// place of one channel among the channels of its category (the row menu's Move up and
// Move down, Ctrl+Shift+Up and Down) and the categories a channel may be put in (the
// channel dialog's choice).
#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <vector>

#include "modules/chat_section/chat_item.h"

namespace chat_section {

struct ChannelPlace {
  QString categoryId;
  // From 0 in position order; -1 for a chat the rows do not hold.
  int rank = -1;
  // How many channels share the category.
  int count = 0;

  // {categoryId, rank, count}, as QML reads it.
  QVariantMap toVariant() const;
};

// The stored positions may have gaps and repeats: the rank orders the category's channels
// by position, rows of equal position in row order, so that a move asks for the
// neighbour's rank. Category rows are no channels.
ChannelPlace channelPlace(const std::vector<ChatItemPtr>& rows, const QString& chatId);

// The rank a channel moves to, one place up (-1) or down (+1), or -1 where it cannot move
// (an unknown chat, either end of its category).
int movedRank(const ChannelPlace& place, int direction);

// The category rows in row order, as {id, name} each.
QVariantList categoryChoices(const std::vector<ChatItemPtr>& rows);

}  // namespace chat_section
