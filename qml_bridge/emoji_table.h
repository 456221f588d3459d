// The emoji the picker offers, with their names and groups: the table the library carries
// (qml_bridge/emoji_table.txt, written from Unicode's emoji list by
// scripts/make_emoji_table.py), and the reader of its text.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace bridge {

struct EmojiEntry {
  QString emoji;
  QString name;
  QString group;
};

// Reads a table text: a line "@<group>" opens a group, each line "<emoji>\t<name>" after it
// is an emoji of that group; empty lines and lines starting with "#" say nothing. Throws
// std::invalid_argument naming the line number of a line that is none of these (an emoji
// before any group, no tab, an empty emoji, name or group).
std::vector<EmojiEntry> readEmojiTable(QStringView text);

// The table built into the program, read on first use.
const std::vector<EmojiEntry>& builtInEmojiTable();

// The recent emoji after `emoji` was used: it moves to the front (once), the list keeps at
// most `limit` of them. An empty emoji changes nothing.
QStringList withRecentEmoji(const QStringList& recent, const QString& emoji, int limit);

}  // namespace bridge
