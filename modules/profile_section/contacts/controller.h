// The contacts module's way to the services: it follows the contacts service's events
// for the module and forwards the module's questions to the contacts, chat and network
// services. It keeps no state besides its subscriptions, which end with it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "records/contacts/contact_details.h"
#include "records/messages/message_dto.h"
#include "records/signals/payload_dtos.h"

class EventEmitter;
class EventSubscriptions;
namespace chat { class Service; }
namespace contacts { class Service; }
namespace network { class Service; }

namespace profile_contacts {

class AccessInterface;

class Controller {
 public:
  Controller(AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
             std::shared_ptr<contacts::Service> contactsService, std::shared_ptr<chat::Service> chatService,
             std::shared_ptr<network::Service> networkService);
  ~Controller();

  // Subscribes the module's handlers, in the order the module takes them.
  void init();
  // Ends the subscriptions.
  void destroy();

  contacts::Service& contactsService() const { return *m_contactsService; }

  records::contacts::ContactDetails getContactDetails(const std::string& publicKey) const;
  signal_records::StatusUpdateDto getContactStatus(const std::string& publicKey) const;
  std::vector<std::int64_t> getEnabledChainIds() const;
  void switchToOrCreateOneToOneChat(const std::string& publicKey);
  void requestContactInfo(const std::string& publicKey);
  void requestProfileShowcaseForContact(const std::string& publicKey, bool validate);
  void fetchProfileShowcaseAccountsByAddress(const std::string& address);

 private:
  AccessInterface& m_delegate;
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<contacts::Service> m_contactsService;
  std::shared_ptr<chat::Service> m_chatService;
  std::shared_ptr<network::Service> m_networkService;
  std::unique_ptr<EventSubscriptions> m_subscriptions;
};

}  // namespace profile_contacts
