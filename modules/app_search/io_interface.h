// What the app search's view, controller, chat list and the main module ask of the
// app search module. An operation the object does not answer raises "No
// implementation available" naming it.
#pragma once

#include <QString>
#include <QVariant>

#include <vector>

#include "records/messages/chat_dto.h"

namespace records::communities { struct CommunityDto; }

namespace records::messages { struct SearchMessagesArgs; }

namespace app_search {

class AccessInterface {
 public:
  virtual ~AccessInterface() = default;

  virtual void destroy();
  virtual void load();
  virtual bool isLoaded() const;
  virtual QVariant getModuleAsVariant() const;
  virtual void onActiveChatChange(const QString& sectionId, const QString& chatId);
  virtual void onSearchMessagesDone(const std::vector<records::messages::MessageDto>& messages);
  // A backend answer to a search, with what it answers, before it is taken or dropped.
  virtual void onSearchAnswer(const records::messages::SearchMessagesArgs& answer);
  virtual void viewDidLoad();
  virtual void prepareLocationMenuModel();
  virtual void setSearchLocation(const QString& location, const QString& subLocation);
  virtual QString getSearchLocationObject() const;
  virtual void searchMessages(const QString& searchTerm);
  virtual void resultItemClicked(const QString& itemId);
  virtual void updateSearchLocationIfPointToChatWithId(const QString& chatId);
  virtual void buildChatSearchModel();
  virtual void updateChatItems(const std::vector<records::messages::ChatDto>& chats);
  virtual void contactUpdated(const QString& publicKey);
  virtual void communityEdited(const records::communities::CommunityDto& community);
  virtual void chatAdded(const records::messages::ChatDto& chat);
  virtual void chatRemoved(const QString& chatId);
  virtual void updateLastMessage(const QString& chatId, const QString& sectionId,
                                 records::messages::ChatType chatType, const records::messages::MessageDto& message);
};

}  // namespace app_search
