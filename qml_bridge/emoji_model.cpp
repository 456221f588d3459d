/*
 * Fills a list model once, in the constructor, from the built-in emoji table or from rows the
 * caller gives; nothing here changes the rows afterwards.
 */
#include "qml_bridge/emoji_model.h"

namespace bridge {

const RoleTable<EmojiEntry>& emojiRoles() {
  static const RoleTable<EmojiEntry> table{
      role<&EmojiEntry::emoji>("emoji"),
      role<&EmojiEntry::name>("name"),
      role<&EmojiEntry::group>("group"),
  };
  return table;
}

EmojiModel::EmojiModel(QObject* parent) : EmojiModel(builtInEmojiTable(), parent) {}

EmojiModel::EmojiModel(const std::vector<EmojiEntry>& entries, QObject* parent)
    : RowsModel(emojiRoles(), parent) {
  resetItems(entries);
}

}  // namespace bridge
