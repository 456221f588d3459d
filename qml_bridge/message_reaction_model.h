// The emoji reactions on one message: one row per emoji, in the order the emojis first
// appeared, with who reacted and whether the logged-in user is among them. Each message
// row owns one; QML binds to its rows through the message list's `reactions` role.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <vector>

#include "qml_bridge/bridge_list_model.h"

namespace bridge {

// One reaction by one user.
struct ReactionDetails {
  QString userPublicKey;
  QString userDisplayName;
  QString reactionId;  // the backend's id, or a stand-in until the backend has answered
};

// One row: an emoji and its reactions in the order they were added.
struct MessageReactionItem {
  QString emoji;
  bool didIReactWithThisEmoji = false;
  std::vector<ReactionDetails> reactions;
};

class MessageReactionModel : public BridgeListModel {
  Q_OBJECT
  // The number of emoji rows: a message row makes its reaction chips only when there are some.
  Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)
 public:
  enum Role {
    Emoji = kFirstRole,
    DidIReactWithThisEmoji,
    NumberOfReactions,
    JsonArrayOfUsersReactedWithThisEmoji,  // 260
  };

  explicit MessageReactionModel(QObject* parent = nullptr);
  ~MessageReactionModel() override;

  const std::vector<MessageReactionItem>& items() const { return m_items; }
  // Also QML's count: it runs under the boundary guard.
  int count() const;

  // The first row whose emoji equals the text, or -1.
  int indexOfEmoji(const QString& emoji) const;

  // Appends the reaction to the emoji's row (a new row at the end for a new emoji). A true
  // flag marks the row as the user's; a false one never clears that mark. No duplicate
  // check: callers ask shouldAddReaction first.
  void addReaction(const QString& emoji, bool didIReactWithThisEmoji, const QString& userPublicKey,
                   const QString& userDisplayName, const QString& reactionId);
  // Drops the first reaction with that id from the emoji's row, and the row once it has
  // none left. A true flag clears the user's mark whether or not an entry matched.
  void removeReaction(const QString& emoji, const QString& reactionId, bool didIRemoveThisReaction);

  // False when the user already reacted with the emoji.
  bool shouldAddReaction(const QString& emoji, const QString& userPublicKey) const;
  // The id of the user's reaction with the emoji; empty when there is none.
  QString getReactionId(const QString& emoji, const QString& userPublicKey) const;
  // Gives the user's reaction with the emoji another id (the backend's for a stand-in);
  // nothing shown changes. False when the user has no such reaction.
  bool setReactionId(const QString& emoji, const QString& userPublicKey, const QString& reactionId);

 signals:
  void countChanged();

 protected:
  int rowCountImpl() const override;
  QVariant dataImpl(int row, int role) const override;
  QHash<int, QByteArray> roleNamesImpl() const override;

 private:
  // The values of roles 258 to 260 of a row, to find which of them an operation changed.
  struct Shown {
    bool mine;
    qlonglong count;
    QString users;
  };
  static Shown shownOf(const MessageReactionItem& item);
  void notifyChanged(int row, const Shown& before);

  std::vector<MessageReactionItem> m_items;
};

// The compact JSON array of the reactors' display names, in list order.
QString usersReactedJson(const MessageReactionItem& item);

}  // namespace bridge
