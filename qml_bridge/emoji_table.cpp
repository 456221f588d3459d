/*
 * Parses the emoji table text line by line into entries, carrying the current group along, and
 * keeps the built-in table as one shared, parsed copy. Any malformed line aborts the whole read
 * with an exception, so callers never get a partial table. The list of recent emoji is computed
 * separately, without a look at the table.
 */
#include "qml_bridge/emoji_table.h"

#include <stdexcept>
#include <string>

namespace bridge {
namespace {

// The text of qml_bridge/emoji_table.txt, as the build writes it in (src_lib/CMakeLists.txt).
constexpr const char kBuiltInTable[] =
#include "emoji_table.inc"
    ;

[[noreturn]] void malformed(int lineNumber, const char* what) {
  throw std::invalid_argument("emoji table line " + std::to_string(lineNumber) + ": " + what);
}

}  // namespace

std::vector<EmojiEntry> readEmojiTable(QStringView text) {
  std::vector<EmojiEntry> entries;
  QString group;
  int lineNumber = 0;
  for (const QStringView line : text.split(u'\n')) {
    ++lineNumber;
    // The carriage return goes first, so that a blank line in a text with CRLF endings still
    // counts as empty.
    const QStringView content = line.endsWith(u'\r') ? line.chopped(1) : line;
    if (content.isEmpty() || content.startsWith(u'#')) continue;
    if (content.startsWith(u'@')) {
      group = content.mid(1).trimmed().toString();
      if (group.isEmpty()) malformed(lineNumber, "a group without a name");
      continue;
    }
    const qsizetype tab = content.indexOf(u'\t');
    if (tab < 0) malformed(lineNumber, "no tab between the emoji and its name");
    if (group.isEmpty()) malformed(lineNumber, "an emoji before the first group");
    EmojiEntry entry{content.left(tab).toString(), content.mid(tab + 1).trimmed().toString(), group};
    if (entry.emoji.isEmpty() || entry.name.isEmpty()) malformed(lineNumber, "an empty emoji or name");
    entries.push_back(std::move(entry));
  }
  return entries;
}

const std::vector<EmojiEntry>& builtInEmojiTable() {
  // A parse error would throw out of the first call and leave the static unset, so the next call
  // would read the text again.
  static const std::vector<EmojiEntry> table = readEmojiTable(QString::fromUtf8(kBuiltInTable));
  return table;
}

QStringList withRecentEmoji(const QStringList& recent, const QString& emoji, int limit) {
  if (emoji.isEmpty()) return recent;
  // With A, B, C as recent, B used and a limit of 3, the result starts as B, takes A, skips the
  // old B and takes C.
  QStringList result{emoji};
  for (const QString& earlier : recent) {
    if (result.size() >= limit) break;
    if (earlier != emoji && !earlier.isEmpty()) result.append(earlier);
  }
  // The used emoji went in before any limit test, so a limit of 0 is met here by cutting the list
  // to nothing.
  if (result.size() > limit) result = result.mid(0, limit);
  return result;
}

}  // namespace bridge
