// The notification settings' face to QML (QML: profileSectionModule.notificationsModule):
// the test notification, which the notifications manager shows as any other would be
// shown, and the exemptions: the user's one-to-one and group chats and the communities
// joined or looked into, each with notification values of its own. The list is filled
// on the first loadExemptions and follows communities joined, made and left.
#pragma once

#include <QString>
#include <QVariant>

#include <memory>

#include "core/events/event_subscriptions.h"
#include "qml_bridge/bridge_object.h"

class EventEmitter;
namespace chat { class Service; }
namespace community { class Service; }
namespace contacts { class Service; }
namespace settings { class Service; }

namespace profile_section {

namespace notifications { class ExemptionsModel; }

struct NotificationsServices {
  std::shared_ptr<EventEmitter> events;
  std::shared_ptr<settings::Service> settings;
  std::shared_ptr<chat::Service> chat;
  std::shared_ptr<contacts::Service> contacts;
  std::shared_ptr<community::Service> community;
};

class NotificationsView : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QVariant exemptionsModel READ getExemptionsModel CONSTANT FINAL)

 public:
  // Without services the exemptions list stays empty.
  explicit NotificationsView(NotificationsServices services = {}, QObject* parent = nullptr);
  ~NotificationsView() override;

  notifications::ExemptionsModel& exemptionsModel() const { return *m_model; }

 public slots:
  void loadExemptions();
  void sendTestNotification(const QString& title, const QString& message);
  QVariant getExemptionsModel() const;
  // Saves the four values of the chat or community and shows them; nothing changes
  // when the save fails.
  void saveExemptions(const QString& itemId, bool muteAllMessages, const QString& personalMentions,
                      const QString& globalMentions, const QString& otherMessages);

 private:
  void addCommunity(const QString& id, const QString& name, const QString& image, const QString& color);
  // Leaves the list and the backend's exemptions.
  void removeItemWithId(const QString& itemId);

  NotificationsServices m_services;
  notifications::ExemptionsModel* m_model;
  QVariant m_modelVariant;
  bool m_exemptionsLoaded = false;
  std::unique_ptr<EventSubscriptions> m_subscriptions;
};

}  // namespace profile_section
