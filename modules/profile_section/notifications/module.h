// The notification settings page of the settings section. Its list holds the user's
// one-to-one and group chats and the communities joined or looked into, each with the
// exemptions stored for it; the list follows communities and chats as they come, change
// and go. Saving or deleting an item's exemptions goes to the settings service, which
// logs its own failures; a failed save or delete leaves the row as it was.
#pragma once

#include <QString>

#include <memory>
#include <string>

#include "core/events/event_subscriptions.h"
#include "modules/profile_section/notifications/view.h"
#include "modules/profile_section/page_module.h"

class EventEmitter;
namespace chat { class Service; }
namespace community { class Service; }
namespace contacts { class Service; }
namespace settings { class Service; }
namespace records::communities { struct CommunityDto; }
namespace records::messages { struct ChatDto; }

namespace profile_section::notifications {

struct ExemptionItem;

class Module : public PageModule<Module, View> {
 public:
  Module(AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
         std::shared_ptr<settings::Service> settingsService, std::shared_ptr<chat::Service> chatService,
         std::shared_ptr<contacts::Service> contactsService, std::shared_ptr<community::Service> communityService);
  ~Module() override;

  // The first fill: the one-to-one and group chats in the chat service's order, then the
  // communities joined or looked into, in the community table's order.
  void initModel();
  void sendTestNotification(const QString& title, const QString& message);
  void saveExemptions(const QString& itemId, bool muteAllMessages, const QString& personalMentions,
                      const QString& globalMentions, const QString& otherMessages);

  void addCommunity(const records::communities::CommunityDto& community);
  void editCommunity(const records::communities::CommunityDto& community);
  // Deletes the id's stored exemptions first; the row goes only once that succeeded.
  void removeItemWithId(const std::string& itemId);
  void addChat(const records::messages::ChatDto& chat);
  void addChat(const std::string& chatId);
  void editChat(const std::string& chatId);
  void setName(const std::string& itemId, const std::string& name);

 private:
  void subscribe() override;
  void unsubscribe() override;
  // The view once its list was filled; none before. Until the page first asks for the
  // list, the events leave it empty (its fill reads every chat and community then): a
  // profile that never opens the page makes no row for any chat that comes.
  View* listing() const;
  ExemptionItem communityItem(const records::communities::CommunityDto& community) const;
  ExemptionItem chatItem(const records::messages::ChatDto& chat) const;
  ExemptionItem item(const std::string& id, const QString& name, const QString& image, const QString& color,
                     std::int64_t joined, std::uint8_t type) const;

  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<settings::Service> m_settingsService;
  std::shared_ptr<chat::Service> m_chatService;
  std::shared_ptr<contacts::Service> m_contactsService;
  std::shared_ptr<community::Service> m_communityService;
  std::unique_ptr<EventSubscriptions> m_subscriptions;
};

}  // namespace profile_section::notifications
