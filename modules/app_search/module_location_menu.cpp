// The app search's location menu: the personal chats and each joined community, with
// their chats, and the user's current place as the menu knows it.
#include "modules/app_search/module.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <utility>

#include "modules/app_search/controller.h"
#include "modules/app_search/location_menu_item.h"
#include "modules/app_search/location_menu_model.h"
#include "modules/app_search/module_helpers.h"
#include "modules/app_search/view.h"
#include "records/communities/community_dto.h"
#include "services/chat/service.h"
#include "services/community/service.h"
#include "services/contacts/service.h"
#include "services/global/visual_identity.h"

namespace app_search {

using namespace detail;
using records::messages::Category;
using records::messages::ChatDto;
using records::messages::ChatType;

// Rebuilds the whole menu on each call: the personal place comes first, then the joined
// communities in the order the service lists them. The finished list goes to the model in one
// setItems, so the model is not handed a half-built menu.
void Module::prepareLocationMenuModel() {
  if (!m_view) return;
  // The personal place carries the user's own key as its value. searchMessages and
  // buildChatResultItems compare the search location with that same key to recognise the personal
  // chats, so the three must stay in step.
  auto personal = std::make_shared<LocationMenuItem>(myKey(), QStringLiteral("Chat"), QString(),
                                                     QStringLiteral("chat"), QString());
  personal->setSubItems(buildLocationSubItems(m_controller->chats().getActiveOneToOneAndGroupChats(), {}));
  std::vector<std::shared_ptr<LocationMenuItem>> items{std::move(personal)};
  for (const auto& community : m_controller->communities().getAllCommunities())
    if (community->joined) items.push_back(buildCommunityLocationItem(*community));
  m_view->locationMenuModel().setItems(std::move(items));
}

std::shared_ptr<LocationMenuItem> Module::buildCommunityLocationItem(
    const records::communities::CommunityDto& community) const {
  auto item = std::make_shared<LocationMenuItem>(qs(community.id), qs(community.name),
                                                 qs(community.images.thumbnail), QString(), qs(community.color));
  item->setSubItems(buildLocationSubItems(community.chats, community.categories));
  return item;
}

// Chats outside categories keep their positions; the categorised ones follow above
// the highest of those, category after category in the order of their positions.
std::vector<std::shared_ptr<LocationMenuSubItem>> Module::buildLocationSubItems(
    const std::vector<ChatDto>& chats, const std::vector<Category>& categories) const {
  std::vector<std::shared_ptr<LocationMenuSubItem>> items;
  std::int64_t maxPosition = 0;
  // The map is keyed by category position, which puts the categories in ascending order without a
  // sort; categories that share a position share one list. The pointers refer into the chats
  // argument and are good only during this call.
  std::map<std::int64_t, std::vector<const ChatDto*>> byCategory;
  for (const ChatDto& chat : chats) {
    // A chat the user cannot view still gets a row when its encryption key is missing; it is
    // skipped only when neither condition holds.
    if (!chat.canView && !chat.missingEncryptionKey) continue;
    QString text = qs(chat.name);
    QString image = qs(chat.icon);
    qlonglong colorId = 0;
    if (chat.chatType == ChatType::OneToOne) {
      const auto [name, picture, unused] = m_controller->contacts().getContactNameAndImage(chat.id);
      text = qs(name);
      image = qs(picture);
      colorId = global::colorIdOf(chat.id);
    } else if (chat.chatType == ChatType::CommunityChat && !chat.categoryId.empty()) {
      // Categorised chats are set aside here, because their final position depends on maxPosition,
      // known only after the loop has seen the last chat. One whose category is not in the list
      // gets no row.
      const auto category = std::find_if(categories.begin(), categories.end(),
                                         [&](const Category& c) { return c.id == chat.categoryId; });
      if (category != categories.end()) byCategory[category->position].push_back(&chat);
      continue;
    } else if (chat.chatType == ChatType::CommunityChat) {
      maxPosition = std::max(maxPosition, chat.position);
    }
    // Without an image the emoji takes its place, and the isImage flag is then false so that the
    // two can be told apart.
    items.push_back(std::make_shared<LocationMenuSubItem>(
        qs(chat.id), text, image.isEmpty() ? qs(chat.emoji) : image, QString(), qs(chat.color),
        chat.chatType == ChatType::OneToOne, !image.isEmpty(), chat.position, chat.timestamp, colorId));
  }
  // With a highest free position of 4, a first category holding chats at 0 and 1 gets offset 5,
  // hence positions 5 and 6. The offset then grows by its two chats to 7 and by one more to 8,
  // where the next category's chat at 0 lands.
  std::int64_t offset = maxPosition;
  for (const auto& [position, list] : byCategory) {
    ++offset;
    for (const ChatDto* chat : list)
      items.push_back(std::make_shared<LocationMenuSubItem>(qs(chat->id), qs(chat->name), qs(chat->emoji), QString(),
                                                            qs(chat->color), false, false, chat->position + offset,
                                                            chat->timestamp, 0));
    offset += static_cast<std::int64_t>(list.size());
  }
  return items;
}

// Returns JSON text that has both keys in every case, each an empty string until a match fills it.
// It describes the section and chat the user has active, not the scope set for the search.
QString Module::getSearchLocationObject() const {
  nlohmann::ordered_json object{{"location", ""}, {"subLocation", ""}};
  if (m_view && !m_controller->activeSectionId.isEmpty()) {
    // The lookup goes through the menu's own items, so a section the menu does not hold leaves
    // both values empty. The chat is looked for only inside the section found, and subLocation is
    // not filled without location.
    if (const auto item = m_view->locationMenuModel().getItemForValue(m_controller->activeSectionId)) {
      object["location"] = item->toJsonNode();
      if (!m_controller->activeChatId.isEmpty())
        if (const auto sub = item->getSubItemForValue(m_controller->activeChatId))
          object["subLocation"] = sub->toJsonNode();
    }
  }
  return qs(object.dump());
}

}  // namespace app_search
