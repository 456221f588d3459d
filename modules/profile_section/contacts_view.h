// The contacts page's face to QML (QML: profileSectionModule.contactsModule): so far its
// list of the user's contacts (`contactsModel`), which the start-chat dialog picks from.
// The list follows the contacts service: filled once the contacts are loaded, and brought
// up to date whenever a contact is added, changed, blocked, unblocked or removed.
#pragma once

#include <QVariant>
#include <memory>

#include "core/events/event_subscriptions.h"
#include "qml_bridge/bridge_object.h"

class EventEmitter;
namespace bridge { class UserModel; }
namespace contacts { class Service; }

namespace profile_section {

class ContactsView : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QVariant contactsModel READ getContactsModel NOTIFY contactsModelChanged FINAL)

 public:
  // Without a contacts service (or events) the list stays empty.
  explicit ContactsView(std::shared_ptr<contacts::Service> contactsService = nullptr,
                        std::shared_ptr<EventEmitter> events = nullptr, QObject* parent = nullptr);
  ~ContactsView() override;

  bridge::UserModel& contactsModel() const { return *m_model; }

 signals:
  // Never emitted: the model object does not change.
  void contactsModelChanged();

 public slots:
  QVariant getContactsModel() const;

 private:
  // Rows for every contact the service holds, in its order: rows of contacts that went
  // leave, rows of contacts whose shown facts changed are made again, new ones join.
  void refresh();

  std::shared_ptr<contacts::Service> m_contactsService;
  bridge::UserModel* m_model;
  QVariant m_modelVariant;
  std::unique_ptr<EventSubscriptions> m_subscriptions;
};

}  // namespace profile_section
