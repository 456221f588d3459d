// The rows of the emoji table (emoji_table.h) as a list model with the roles emoji, name
// and group, for the emoji picker's search (qml_types::EmojiSearchModel).
#pragma once

#include "qml_bridge/emoji_table.h"
#include "qml_bridge/rows_model.h"

namespace bridge {

const RoleTable<EmojiEntry>& emojiRoles();

class EmojiModel : public RowsModel<EmojiEntry> {
  Q_OBJECT
 public:
  // Holds the built-in table.
  explicit EmojiModel(QObject* parent = nullptr);
  // Holds these rows (tests give their own).
  EmojiModel(const std::vector<EmojiEntry>& entries, QObject* parent = nullptr);
};

}  // namespace bridge
