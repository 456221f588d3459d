// The message list of one chat as QML sees it: the chat's messages model, the flags of
// the list (loading, a jump under way, keep unread, who may pin), the chat's colour,
// icon and type, and the slots that act on messages and move through the list. Each
// slot hands the call to the messages module.
#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>
#include <memory>

#include "qml_bridge/bridge_object.h"

namespace bridge {
// Only declared here, so code that reaches into the rows through messagesModel() has to include
// qml_bridge/messages_model.h itself, as view.cpp does.
class MessagesModel;
}

namespace chat_content::messages {

class AccessInterface;

// No property has a WRITE part, so QML can't assign to one; keepUnread alone can be changed from
// there, through updateKeepUnread and markMessageAsUnread. The other flags and texts mirror what
// is pushed in through the setters, and the view doesn't work them out itself.
class View : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QVariant model READ getModel CONSTANT FINAL)
  Q_PROPERTY(bool keepUnread READ getKeepUnread NOTIFY keepUnreadChanged FINAL)
  Q_PROPERTY(bool messageSearchOngoing READ getMessageSearchOngoing NOTIFY messageSearchOngoingChanged FINAL)
  Q_PROPERTY(bool amIChatAdmin READ getAmIChatAdmin NOTIFY amIChatAdminChanged FINAL)
  Q_PROPERTY(bool isPinMessageAllowedForMembers READ getIsPinMessageAllowedForMembers NOTIFY
                 isPinMessageAllowedForMembersChanged FINAL)
  Q_PROPERTY(QString chatColor READ getChatColor NOTIFY chatColorChanged FINAL)
  Q_PROPERTY(QString chatIcon READ getChatIcon NOTIFY chatIconChanged FINAL)
  Q_PROPERTY(qlonglong chatType READ getChatType NOTIFY chatTypeChanged FINAL)
  Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged FINAL)
  // Beside the members above, for the window: whether the list holds the chat's whole
  // history, so that "Load more" would bring nothing.
  Q_PROPERTY(bool historyEnded READ getHistoryEnded NOTIFY historyEndedChanged FINAL)

 public:
  // The delegate is kept as a plain pointer and used without a null check, so it must not be null
  // and has to outlive the slot calls made on this view.
  explicit View(AccessInterface* delegate, QObject* parent = nullptr);
  ~View() override;

  // The same model that QML gets through the model property, so a change made through this
  // reference shows up in the list.
  bridge::MessagesModel& messagesModel() const { return *m_model; }
  // Calls the module's viewDidLoad.
  void load();

  // Each stores the value and emits its signal, also when the value did not change.
  void setAmIChatAdmin(bool value);
  void setIsPinMessageAllowedForMembers(bool value);
  void setMessageSearchOngoing(bool value);
  void setChatColor(const QString& value);
  void setChatIcon(const QString& value);
  void setChatType(std::int64_t value);
  void setLoading(bool value);
  // Besides outside callers, the slots markMessageAsUnread and updateKeepUnread go through this
  // setter, so the signal is emitted on those paths as well.
  void setKeepUnread(bool value);
  // Emits its signal only when the value changes.
  void setHistoryEnded(bool value);
  // Takes a position in the list, not a message id; whoever calls it has already found the row.
  void emitScrollToMessageSignal(std::int64_t messageIndex);
  void emitMessageSuccessfullySent();
  void emitSendingMessageFailed(const QString& error);
  void emitReactionActionFailed(bool addAction, const QString& error);

 signals:
  // Like the other property signals it carries no value: QML reads the property again through its
  // getter, so the member has to be set before the signal is emitted.
  void keepUnreadChanged();
  void messageSuccessfullySent();
  void sendingMessageFailed(const QString& error);
  void reactionActionFailed(bool addAction, const QString& error);
  void switchToMessage(qlonglong messageIndex);
  // The outgoing half of a jump. QML asks with a message id through jumpToMessage, and the list is
  // told by this signal which position to show.
  void scrollToMessage(qlonglong messageIndex);
  void messageSearchOngoingChanged();
  void amIChatAdminChanged();
  void isPinMessageAllowedForMembersChanged();
  void chatColorChanged();
  void chatIconChanged();
  void chatTypeChanged();
  void loadingChanged();
  void historyEndedChanged();

 public slots:
  // Can be CONSTANT because the model object stays the same for the view's whole life; rows come
  // and go inside it under the model's own signals.
  QVariant getModel() const;                                              // 1
  void toggleReaction(const QString& messageId, const QString& emoji);    // 2
  void pinMessage(const QString& messageId);                              // 3
  void unpinMessage(const QString& messageId);                            // 4
  bool getKeepUnread() const;                                             // 5
  void markMessageAsUnread(const QString& messageId);                     // 6
  void updateKeepUnread(bool flag);                                       // 7
  // Gives an empty string if no row matches, so the caller has to check for that before parsing
  // the JSON.
  QString getMessageByIdAsJson(const QString& messageId) const;           // 8
  QString getMessageByIndexAsJson(qlonglong index) const;                 // 9
  QString getSectionId() const;                                           // 10
  QString getChatId() const;                                              // 11
  qlonglong getNumberOfPinnedMessages() const;                            // 12
  void loadMoreMessages();                                                // 13
  void deleteMessage(const QString& messageId);                           // 14
  void setEditModeOn(const QString& messageId);                           // 15
  void setEditModeOff(const QString& messageId);                          // 16
  void editMessage(const QString& messageId, const QString& updatedMsg);  // 17
  void fillGaps(const QString& messageId);                                // 18
  void leaveChat();                                                       // 19
  void jumpToMessage(const QString& messageId);                           // 20
  // pubkey is compared with the sender id of each row, so it has to be the key of the user whose
  // message is to be edited.
  void setEditModeOnAndScrollToLastMessage(const QString& pubkey);        // 21
  void resendMessage(const QString& messageId);                           // 22
  bool getMessageSearchOngoing() const;                                   // 23
  // Does nothing while the list already has a marker.
  void addNewMessagesMarker();                                            // 24
  bool getAmIChatAdmin() const;                                           // 25
  bool getIsPinMessageAllowedForMembers() const;                          // 26
  QString getChatColor() const;                                           // 27
  QString getChatIcon() const;                                            // 28
  qlonglong getChatType() const;                                          // 29
  bool isLoading() const;                                                 // 30
  // Gives the oldest such message, so a reader can work through the mentions in order; empty if
  // there is none.
  QString firstUnseenMentionMessageId() const;                            // 31
  void forceLinkPreviewsLocalData(const QString& messageId);              // 32
  bool getHistoryEnded() const;

 private:
  // Not owned.
  AccessInterface* m_delegate;
  // Has to stay declared before m_modelVariant. Members are initialised in the order of
  // declaration, and the variant is built from this pointer; on destruction the variant goes
  // first, so it never holds a deleted model.
  std::unique_ptr<bridge::MessagesModel> m_model;
  QVariant m_modelVariant;
  bool m_messageSearchOngoing = false;
  bool m_amIChatAdmin = false;
  bool m_isPinMessageAllowedForMembers = false;
  QString m_chatColor;
  QString m_chatIcon;
  // The chat type as a plain number, so that QML can compare it without knowing the C++ enum.
  std::int64_t m_chatType = 0;
  bool m_loading = false;
  bool m_keepUnread = false;
  // Starts as false, which is also what QML reads first, so a first setHistoryEnded(false) has
  // nothing to announce and emits nothing.
  bool m_historyEnded = false;
};

}  // namespace chat_content::messages
