/*
 * Turns notification requests into banners inside the window or into desktop notifications. Most
 * slots build a NotificationDetails and pass it to notificationCheck, which finds the setting that
 * governs the kind and drops the request when it is off. What passes goes to processNotification,
 * which emits the in-window event if the window is active and otherwise uses the desktop object
 * and the desktop and sound events. A click brings back the identifier made when the notification
 * was shown, and the details rebuilt from it decide what to open. Settings are read again for each
 * request, so a change applies from the next one on.
 */
#include "modules/main_module/notifications_manager.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <limits>
#include <utility>

#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "core/log/log.h"
#include "platform/components/os_notification.h"
#include "platform/components/veltrixq.h"
#include "records/notifications/notification_details.h"
#include "services/global/qml_engine.h"
#include "services/settings/service.h"
#include "records/notifications/notification_events.h"

namespace main_module {
namespace {

using notifications::NotificationDetails;
using notifications::NotificationType;

const vlog::Logger kLog{"notifications-manager"};

// The settings are compared with these texts exactly. A value that is none of the three passes
// like an alert in most branches, because they only test for "TurnOff" and "DeliverQuietly".
const QString kSendAlerts = QStringLiteral("SendAlerts");
const QString kDeliverQuietly = QStringLiteral("DeliverQuietly");
const QString kTurnOff = QStringLiteral("TurnOff");

// Ranks "SendAlerts" over "DeliverQuietly" over the rest, whichever argument holds it: "TurnOff"
// with "DeliverQuietly" gives "DeliverQuietly". A text that is neither of the first two counts as
// "TurnOff".
QString strongerExemption(const QString& a, const QString& b) {
  if (a == kSendAlerts || b == kSendAlerts) return kSendAlerts;
  if (a == kDeliverQuietly || b == kDeliverQuietly) return kDeliverQuietly;
  return kTurnOff;
}

// Fields that are not passed keep their defaults; the message and news slots fill in the chat,
// message or notification ids afterwards.
NotificationDetails detailsOf(NotificationType type, const QString& sectionId = {}, bool community = false) {
  NotificationDetails details;
  details.notificationType = type;
  details.sectionId = sectionId;
  details.isCommunitySection = community;
  return details;
}

// Kinds that a "DeliverQuietly" setting keeps out of the desktop's notification area.
bool quietKind(NotificationType type) {
  // The list matters only together with a "DeliverQuietly" value. A listed kind that reaches
  // processNotification with an empty setting is still shown by the desktop.
  switch (type) {
    case NotificationType::NewContactRequest:
    case NotificationType::ContactRemoved:
    case NotificationType::NewMessage:
    case NotificationType::NewMessageWithPersonalMention:
    case NotificationType::NewMessageWithGlobalMention:
    case NotificationType::IdentityVerificationRequest:
    case NotificationType::NewsFeedMessage:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Shares ownership of both objects. Neither pointer is tested before use, so both must be set.
NotificationsManager::NotificationsManager(std::shared_ptr<EventEmitter> events,
                                           std::shared_ptr<settings::Service> settingsService,
                                           QObject* parent)
    : BridgeObject(parent), m_events(std::move(events)), m_settingsService(std::move(settingsService)) {}

// Passing null releases the held desktop object and puts nothing in its place.
NotificationsManager::~NotificationsManager() { setOsNotification(nullptr); }

// The manager owns the object it is given and releases it through the component library's own
// function, not with delete. The old object is gone before the new one is stored, so callers must
// not keep using a pointer they got from osNotification().
void NotificationsManager::setOsNotification(QObject* osNotification) {
  if (m_osNotification) veltrixq_osnotification_delete(m_osNotification);
  m_osNotification = osNotification;
}

// A function given to setWindowActive wins; setting an empty one brings back the application
// state.
bool NotificationsManager::windowActive() const {
  if (m_windowActive) return m_windowActive();
  return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

// Goes from the general switch to the narrow ones: notifications as a whole, kinds with a setting
// of their own, kinds without one, and then, for messages, all messages, the community, the chat
// and the mentions. The order matters because the first branch that returns decides.
void NotificationsManager::notificationCheck(const QString& title, const QString& message,
                                             const NotificationDetails& details) {
  settings::Service& settings = *m_settingsService;
  // This switch also silences the test notification, which takes the same path.
  if (!settings.getNotifSettingAllowNotifications()) return;
  const NotificationType type = details.notificationType;
  // The value is handed on and not just tested, because processNotification still has to tell a
  // quiet delivery from an alert.
  auto processUnlessOff = [&](const QString& value) {
    if (value != kTurnOff) processNotification(title, message, details, value);
  };
  if (type == NotificationType::NewsFeedMessage) return processUnlessOff(settings.getNotifSettingVeltrixNews());
  if (type == NotificationType::NewContactRequest)
    return processUnlessOff(settings.getNotifSettingContactRequests());
  // Kinds without a setting carry an empty text, which is neither "TurnOff" nor "DeliverQuietly",
  // so from here on only the state of the window limits them.
  if (!notifications::isMessageKind(type)) return processNotification(title, message, details, QString());

  const QString all = settings.getNotifSettingAllMessages();
  // Any value but "TurnOff" settles the matter here; the mutes and exemptions below are read only
  // when all messages are off.
  if (all != kTurnOff) return processNotification(title, message, details, all);
  const bool personal = type == NotificationType::NewMessageWithPersonalMention;
  const bool global = type == NotificationType::NewMessageWithGlobalMention;
  if (details.isCommunitySection) {
    // Communities keep their exemptions under the section id, the chats further down under the
    // chat id.
    const auto e = settings.getNotifSettingExemptions(details.sectionId.toStdString());
    if (e.muteAllMessages) return;
    // A mention follows its own value alone: a global mention is dropped when globalMentions is
    // "TurnOff", even if otherMessages is "SendAlerts".
    return processUnlessOff(
        QString::fromStdString(personal ? e.personalMentions : global ? e.globalMentions : e.otherMessages));
  }
  if (details.isOneToOne || details.isGroupChat) {
    // A muted chat drops personal mentions too, since this return comes before they are looked at.
    if (settings.getNotifSettingExemptions(details.chatId.toStdString()).muteAllMessages) return;
    const QString chats =
        details.isOneToOne ? settings.getNotifSettingOneToOneChats() : settings.getNotifSettingGroupChats();
    // A personal mention takes the stronger of two settings: with mentions on "SendAlerts" and
    // group chats on "TurnOff" it still alerts. A global mention gets no such treatment here and
    // follows the chat setting.
    return processUnlessOff(personal ? strongerExemption(settings.getNotifSettingPersonalMentions(), chats) : chats);
  }
  // Messages that belong to neither a community nor a known chat form pass only as mentions; a
  // plain one falls through to the end and is dropped.
  if (personal) return processUnlessOff(settings.getNotifSettingPersonalMentions());
  if (global) return processUnlessOff(settings.getNotifSettingGlobalMentions());
}

// The setting is the value that let the notification through, or empty for kinds without one. With
// an active window a message from another chat gives a banner only; with an inactive one and
// "SendAlerts" it gives the desktop notification only; a test notification in an active window
// gives both.
void NotificationsManager::processNotification(const QString& title, const QString& message,
                                               const NotificationDetails& details, const QString& setting) {
  const NotificationType type = details.notificationType;
  notifications::NotificationArgs args;
  args.title = title;
  args.message = message;
  args.details = details;
  // Read once, so that the banner and the desktop branch below judge by the same state even if a
  // listener changes the focus in between.
  const bool active = windowActive();
  // The user is looking at that chat.
  if (notifications::isMessageKind(type) && details.sectionActive && details.chatActive && active) return;
  // This comes before the quiet test, so a "DeliverQuietly" kind still gets its banner. The banner
  // carries the full title and message, whatever the preview setting says.
  if (active) {
    kLog.debug("Add APP notification", {{"notificationType", type}});
    m_events->emitEvent(notifications::kDisplayAppNotification, args);
  }
  // Leaving here skips the sound as well as the desktop notification.
  if (setting == kDeliverQuietly && quietKind(type)) return;
  if (active && type != NotificationType::TestNotification) return;

  // A second set of arguments keeps the masking below away from the first. Its details stay at
  // their defaults, so listeners of the desktop event get only the texts.
  notifications::NotificationArgs shown;
  shown.title = title;
  shown.message = message;
  // 0 hides title and message, 1 hides the message only, and other values show both. For the title
  // "Nova" and the message "Hi", 1 gives "Nova" with "You have a new message". The masking applies
  // to every kind, not just to messages.
  const qlonglong preview = m_settingsService->getNotificationMessagePreview();
  if (preview == 0) shown.title = QStringLiteral("Veltrix");
  if (preview == 0 || preview == 1) shown.message = QStringLiteral("You have a new message");
  // Built from the full details, so a click finds its target even when the shown texts are masked.
  const QString identifier = notifications::toIdentifier(details);
  // The cast gives null when no object is set or it has another type. The desktop call is then
  // skipped, while the events and the sound still go out.
  auto* os = qobject_cast<veltrixq::OsNotification*>(m_osNotification);
  // A chat's messages share one desktop notification while it is shown, as its banners
  // in the window do: "Nova: 12 new messages" with the latest message. Only the desktop's
  // text counts them; the event carries the notification's own title.
  QString group;
  QString desktopTitle = shown.title;
  if (notifications::isMessageKind(type)) {
    // Section and chat together form the key, as in "s1/c1", so two chats of one section are
    // counted apart. Other kinds keep an empty group.
    group = details.sectionId + QLatin1Char('/') + details.chatId;
    // The count covers what is already shown, hence the 1 added for this message: 11 before makes
    // 12 in the title.
    const int before = os ? os->shownInGroup(group) : 0;
    if (before > 0) desktopTitle = notifications::burstTitle(shown.title, before + 1);
  }
  kLog.debug("Add OS notification", {{"notificationType", type}, {"identifier", identifier}});
  m_events->emitEvent(notifications::kDisplayWindowsOsNotification, shown);
  // The desktop shows it here, with the identifier that a click brings back; the window
  // shows no second one.
  if (os) os->showNotification(desktopTitle, shown.message, identifier, group);
  // Reached only on the desktop path, so a banner alone makes no sound through here.
  if (m_settingsService->getNotificationSoundsEnabled()) m_events->emitEvent(notifications::kPlayNotificationSound, Args());
}

// Brings the main window forward first, whatever the identifier holds, and only then decides from
// it whether there is something to open. Popups are asked to close before the event that leads to
// the target.
void NotificationsManager::onOSNotificationClicked(const QString& identifier) {
  BRIDGE_SLOT {
    kLog.debug("OS notification clicked", {{"identifier", identifier}});
    for (QObject* root : global::getEngine().rootObjects()) {
      auto* window = qobject_cast<QQuickWindow*>(root);
      // Root objects need not be windows, and other windows may be among them, so both the type
      // and the object name must match.
      if (!window || root->objectName() != QLatin1String("mainWindow")) continue;
      // A hidden window has to be shown before raising it or asking for the focus can have an
      // effect.
      window->show();
      window->raise();
      window->requestActivate();
    }
    const NotificationDetails details = notifications::detailsFromIdentifier(identifier);
    switch (details.notificationType) {
      // Unknown and test notifications have no target: the window has come forward, and popups
      // stay as they are.
      case NotificationType::UnknownNotification:
        kLog.info("Notification details are empty");
        return;
      case NotificationType::TestNotification:
        kLog.info("Test notification was clicked");
        return;
      default:
        break;
    }
    m_events->emitEvent(notifications::kClosePopupsRequested, Args());
    if (notifications::isMessageKind(details.notificationType)) {
      // Messages lead straight to their section, chat and message; the other kinds hand over the
      // full details and leave the choice to the listener.
      notifications::ActiveSectionChatArgs args;
      args.sectionId = details.sectionId;
      args.chatId = details.chatId;
      args.messageId = details.messageId;
      m_events->emitEvent(notifications::kMakeSectionChatActive, args);
    } else {
      notifications::ClickedNotificationArgs args;
      args.details = details;
      m_events->emitEvent(notifications::kOsNotificationClicked, args);
    }
  };
}

void NotificationsManager::onShowTestNotification(const QString& title, const QString& message) {
  BRIDGE_SLOT { notificationCheck(title, message, detailsOf(NotificationType::TestNotification)); };
}

// The active flags let processNotification drop a message the user is already looking at, and the
// form of the chat selects the settings that apply in notificationCheck.
void NotificationsManager::onShowMessageNotification(const QString& title, const QString& message,
                                                     const QString& sectionId, bool isCommunitySection,
                                                     bool isSectionActive, const QString& chatId,
                                                     bool isChatActive, const QString& messageId,
                                                     qlonglong notificationType, bool isOneToOne,
                                                     bool isGroupChat) {
  // The kind arrives as a plain number and is checked before the cast. The upper bound is
  // NewsFeedMessage, so a kind added after it in the enum is refused here until the bound is
  // moved.
  BRIDGE_SLOT {
    if (notificationType < 0 || notificationType > qlonglong(NotificationType::NewsFeedMessage))
      throw ValueError("notification type out of range: " + std::to_string(notificationType));
    NotificationDetails details = detailsOf(NotificationType(notificationType), sectionId, isCommunitySection);
    details.sectionActive = isSectionActive;
    details.chatId = chatId;
    details.chatActive = isChatActive;
    details.messageId = messageId;
    details.isOneToOne = isOneToOne;
    details.isGroupChat = isGroupChat;
    notificationCheck(title, message, details);
  };
}

void NotificationsManager::onShowNewContactRequestNotification(const QString& title, const QString& message,
                                                               const QString& sectionId) {
  BRIDGE_SLOT { notificationCheck(title, message, detailsOf(NotificationType::NewContactRequest, sectionId)); };
}

// This kind is not in quietKind, so a quiet setting would not keep it off the desktop.
void NotificationsManager::onShowAcceptedContactRequest(const QString& title, const QString& message,
                                                        const QString& sectionId) {
  BRIDGE_SLOT {
    notificationCheck(title, message, detailsOf(NotificationType::AcceptedContactRequest, sectionId));
  };
}

// The contact request setting is not asked for this kind; notificationCheck reads it for
// NewContactRequest alone.
void NotificationsManager::onShowContactRemoved(const QString& title, const QString& message,
                                                const QString& sectionId) {
  BRIDGE_SLOT { notificationCheck(title, message, detailsOf(NotificationType::ContactRemoved, sectionId)); };
}

// The community flag stays false here, unlike in the token permission and member slots.
void NotificationsManager::onNewCommunityMembershipRequestNotification(const QString& title,
                                                                       const QString& message,
                                                                       const QString& sectionId) {
  BRIDGE_SLOT {
    notificationCheck(title, message, detailsOf(NotificationType::JoinCommunityRequest, sectionId));
  };
}

void NotificationsManager::onMyRequestToJoinCommunityAcccepted(const QString& title, const QString& message,
                                                               const QString& sectionId) {
  BRIDGE_SLOT {
    notificationCheck(title, message, detailsOf(NotificationType::MyRequestToJoinCommunityAccepted, sectionId));
  };
}

void NotificationsManager::onMyRequestToJoinCommunityRejected(const QString& title, const QString& message,
                                                              const QString& sectionId) {
  BRIDGE_SLOT {
    notificationCheck(title, message, detailsOf(NotificationType::MyRequestToJoinCommunityRejected, sectionId));
  };
}

// The library takes an int, so a wider count is refused and not cut: 2147483648 throws, where a
// cast could turn it negative. Zero and negative counts within the range are passed on unchanged.
void NotificationsManager::onNotificationsCountChanged(qlonglong count) {
  BRIDGE_SLOT {
    if (count < std::numeric_limits<int>::min() || count > std::numeric_limits<int>::max())
      throw ValueError("badge count out of range: " + std::to_string(count));
    veltrixq_osnotification_show_badge_notification(m_osNotification, int(count));
  };
}

// The token permission slots take the section first and the texts after it. All three are
// QStrings, so arguments in the wrong order still compile.
void NotificationsManager::onShowCommunityTokenPermissionCreatedNotification(const QString& sectionId,
                                                                             const QString& title,
                                                                             const QString& message) {
  BRIDGE_SLOT {
    notificationCheck(title, message, detailsOf(NotificationType::CommunityTokenPermissionCreated, sectionId, true));
  };
}

void NotificationsManager::onShowCommunityTokenPermissionUpdatedNotification(const QString& sectionId,
                                                                             const QString& title,
                                                                             const QString& message) {
  BRIDGE_SLOT {
    notificationCheck(title, message, detailsOf(NotificationType::CommunityTokenPermissionUpdated, sectionId, true));
  };
}

void NotificationsManager::onShowCommunityTokenPermissionDeletedNotification(const QString& sectionId,
                                                                             const QString& title,
                                                                             const QString& message) {
  BRIDGE_SLOT {
    notificationCheck(title, message, detailsOf(NotificationType::CommunityTokenPermissionDeleted, sectionId, true));
  };
}

void NotificationsManager::onShowCommunityTokenPermissionCreationFailedNotification(const QString& sectionId,
                                                                                    const QString& title,
                                                                                    const QString& message) {
  BRIDGE_SLOT {
    notificationCheck(title, message,
                      detailsOf(NotificationType::CommunityTokenPermissionCreationFailed, sectionId, true));
  };
}

void NotificationsManager::onShowCommunityTokenPermissionUpdateFailedNotification(const QString& sectionId,
                                                                                  const QString& title,
                                                                                  const QString& message) {
  BRIDGE_SLOT {
    notificationCheck(title, message,
                      detailsOf(NotificationType::CommunityTokenPermissionUpdateFailed, sectionId, true));
  };
}

void NotificationsManager::onShowCommunityTokenPermissionDeletionFailedNotification(const QString& sectionId,
                                                                                    const QString& title,
                                                                                    const QString& message) {
  BRIDGE_SLOT {
    notificationCheck(title, message,
                      detailsOf(NotificationType::CommunityTokenPermissionDeletionFailed, sectionId, true));
  };
}

// Here the section comes last, unlike in the token permission slots above.
void NotificationsManager::onShowCommunityMemberKickedNotification(const QString& title, const QString& message,
                                                                   const QString& sectionId) {
  BRIDGE_SLOT {
    notificationCheck(title, message, detailsOf(NotificationType::CommunityMemberKicked, sectionId, true));
  };
}

void NotificationsManager::onShowCommunityMemberBannedNotification(const QString& title, const QString& message,
                                                                   const QString& sectionId) {
  BRIDGE_SLOT {
    notificationCheck(title, message, detailsOf(NotificationType::CommunityMemberBanned, sectionId, true));
  };
}

void NotificationsManager::onShowCommunityMemberUnbannedNotification(const QString& title, const QString& message,
                                                                     const QString& sectionId) {
  BRIDGE_SLOT {
    notificationCheck(title, message, detailsOf(NotificationType::CommunityMemberUnbanned, sectionId, true));
  };
}

// A news item has an id of its own and no section. Its message is empty, so the desktop shows a
// text below the title only when the preview setting puts in the fixed one.
void NotificationsManager::onShowNewsMessageNotification(const QString& id, const QString& title) {
  BRIDGE_SLOT {
    NotificationDetails details = detailsOf(NotificationType::NewsFeedMessage);
    details.notificationId = id;
    notificationCheck(title, QString(), details);
  };
}

}  // namespace main_module
