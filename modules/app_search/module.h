// The app search: searches messages in the whole app, in the personal chats or in one
// community (and within it one chat), adds the chats and communities whose names
// hold the term, opens a hit, and keeps a quick list of every chat. The main module
// makes it, loads it, tells it where the user is and deletes it with its own destroy.
//
// Searches are numbered: only the answer to the latest search replaces the hits, and a
// search the backend could not run says so (the view's searchError) rather than
// showing only the name matches as if no message held the term.
#pragma once

#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

#include "modules/app_search/io_interface.h"

class EventEmitter;
namespace chat { class Service; }
namespace community { class Service; }
namespace contacts { class Service; }
namespace message { class Service; }
namespace main_module { class AccessInterface; }
namespace records::messages { struct Category; }

namespace app_search {

class Controller;
class LocationMenuItem;
class LocationMenuSubItem;
class View;
struct ChatSearchItem;
struct SearchResultItem;

class Module : public AccessInterface {
 public:
  Module(main_module::AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
         std::shared_ptr<contacts::Service> contactsService, std::shared_ptr<chat::Service> chatService,
         std::shared_ptr<community::Service> communityService, std::shared_ptr<message::Service> messagesService);
  ~Module() override;

  void destroy() override;
  void load() override;
  bool isLoaded() const override { return m_moduleLoaded; }
  QVariant getModuleAsVariant() const override { return m_viewVariant; }
  void onActiveChatChange(const QString& sectionId, const QString& chatId) override;
  void onSearchMessagesDone(const std::vector<records::messages::MessageDto>& messages) override;
  void onSearchAnswer(const records::messages::SearchMessagesArgs& answer) override;
  void viewDidLoad() override;
  void prepareLocationMenuModel() override;
  void setSearchLocation(const QString& location, const QString& subLocation) override;
  QString getSearchLocationObject() const override;
  void searchMessages(const QString& searchTerm) override;
  void resultItemClicked(const QString& itemId) override;
  void updateSearchLocationIfPointToChatWithId(const QString& chatId) override;
  void buildChatSearchModel() override;
  void updateChatItems(const std::vector<records::messages::ChatDto>& chats) override;
  void contactUpdated(const QString& publicKey) override;
  void communityEdited(const records::communities::CommunityDto& community) override;
  void chatAdded(const records::messages::ChatDto& chat) override;
  void chatRemoved(const QString& chatId) override;
  void updateLastMessage(const QString& chatId, const QString& sectionId, records::messages::ChatType chatType,
                         const records::messages::MessageDto& message) override;

  View* view() const { return m_view.get(); }
  Controller& controller() const { return *m_controller; }

 private:
  std::shared_ptr<ChatSearchItem> buildChatSearchItem(const records::messages::ChatDto& chat, QString sectionId,
                                                      QString sectionName) const;
  std::vector<SearchResultItem> buildChatResultItems(const QString& sectionId,
                                                     const std::vector<records::messages::ChatDto>& chats);
  SearchResultItem buildMessageHit(const records::messages::MessageDto& message);
  std::vector<std::shared_ptr<LocationMenuSubItem>> buildLocationSubItems(
      const std::vector<records::messages::ChatDto>& chats,
      const std::vector<records::messages::Category>& categories) const;
  std::shared_ptr<LocationMenuItem> buildCommunityLocationItem(
      const records::communities::CommunityDto& community) const;
  // Where the answer of the latest search is shown: the hits and the search state.
  void showAnswer(const std::vector<records::messages::MessageDto>& messages, const QString& error);

  main_module::AccessInterface& m_delegate;
  std::unique_ptr<View> m_view;
  QVariant m_viewVariant;
  std::unique_ptr<Controller> m_controller;
  bool m_moduleLoaded = false;
};

}  // namespace app_search
