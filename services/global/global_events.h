// The hub of notification requests: modules and services emit one of its signals
// (the signal is the emitter), and the notifications manager, connected to every
// one of them with queued connections, decides whether and how to show it. No
// state, slots or properties; not shown to QML.
#pragma once

#include <QObject>
#include <QString>

namespace global {

// Qt signals are public, so other classes can emit them directly on this object. The parameters
// are QString, bool and qlonglong, types Qt's meta-object system already knows, so a queued
// connection can copy them without extra registration. The texts are all plain QStrings, so
// arguments in the wrong order still compile; the order differs between signals and has to be
// checked at every emit.
class GlobalEvents : public QObject {
  Q_OBJECT

 public:
  explicit GlobalEvents(QObject* parent = nullptr) : QObject(parent) {}

 signals:
  void showTestNotification(const QString& title, const QString& message);
  // The section id comes first, then title and message; the other five token permission signals
  // share this order.
  void showCommunityTokenPermissionCreatedNotification(const QString& sectionId, const QString& title,
                                                       const QString& message);
  void showCommunityTokenPermissionUpdatedNotification(const QString& sectionId, const QString& title,
                                                       const QString& message);
  void showCommunityTokenPermissionDeletedNotification(const QString& sectionId, const QString& title,
                                                       const QString& message);
  void showCommunityTokenPermissionCreationFailedNotification(const QString& sectionId, const QString& title,
                                                              const QString& message);
  void showCommunityTokenPermissionUpdateFailedNotification(const QString& sectionId, const QString& title,
                                                            const QString& message);
  void showCommunityTokenPermissionDeletionFailedNotification(const QString& sectionId, const QString& title,
                                                              const QString& message);
  // Title and message come first here and the section id third. The section and chat flags are
  // separate bools passed by position, so swapping two of them also compiles silently.
  void showMessageNotification(const QString& title, const QString& message, const QString& sectionId,
                               bool isCommunitySection, bool isSectionActive, const QString& chatId,
                               bool isChatActive, const QString& messageId, qlonglong notificationType,
                               bool isOneToOne, bool isGroupChat);
  // From here through the membership request signals the section id comes last, after title and
  // message.
  void showNewContactRequestNotification(const QString& title, const QString& message,
                                         const QString& sectionId);
  void showAcceptedContactRequest(const QString& title, const QString& message, const QString& sectionId);
  void showContactRemoved(const QString& title, const QString& message, const QString& sectionId);
  void newCommunityMembershipRequestNotification(const QString& title, const QString& message,
                                                 const QString& sectionId);
  void myRequestToJoinCommunityAcccepted(const QString& title, const QString& message,
                                         const QString& sectionId);
  void myRequestToJoinCommunityRejected(const QString& title, const QString& message,
                                        const QString& sectionId);
  // The only signal here that carries a number and no text.
  void notificationsCountChanged(qlonglong count);
  // The three member signals put the section id first again, as the token permission ones do.
  void showCommunityMemberKickedNotification(const QString& sectionId, const QString& title,
                                             const QString& message);
  void showCommunityMemberBannedNotification(const QString& sectionId, const QString& title,
                                             const QString& message);
  void showCommunityMemberUnbannedNotification(const QString& sectionId, const QString& title,
                                               const QString& message);
  // Carries an id and a title, with neither a message text nor a section id.
  void showNewsMessageNotification(const QString& id, const QString& title);
};

}  // namespace global
