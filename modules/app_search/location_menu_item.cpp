/*
 * Builds the two levels of the location menu and turns either into JSON. A LocationMenuItem
 * creates its SubModel empty, setSubItems fills it, and look-ups walk that model's list. The
 * sub-items are shared pointers, while the sub-model belongs to its item alone and dies with it.
 */
#include "modules/app_search/location_menu_item.h"

#include <QQmlEngine>

#include <nlohmann/json.hpp>

#include <utility>

#include "modules/app_search/sub_model.h"

namespace app_search {

using Json = nlohmann::ordered_json;

LocationBaseItem::LocationBaseItem(QString value, QString text, QString imageSource, QString iconName,
                                   QString iconColor)
    : m_value(std::move(value)),
      m_text(std::move(text)),
      m_imageSource(std::move(imageSource)),
      m_iconName(std::move(iconName)),
      m_iconColor(std::move(iconColor)) {}

// position, lastMessageTimestamp and colorId arrive as neighbouring qlonglong arguments, so a
// swapped pair compiles unnoticed. The initialisers follow the order in which the header declares
// the members, not that of the parameters.
LocationMenuSubItem::LocationMenuSubItem(QString value, QString text, QString imageSource, QString iconName,
                                         QString iconColor, bool isUserIcon, bool isImage, qlonglong position,
                                         qlonglong lastMessageTimestamp, qlonglong colorId)
    : LocationBaseItem(std::move(value), std::move(text), std::move(imageSource), std::move(iconName),
                       std::move(iconColor)),
      m_isUserIcon(isUserIcon),
      m_isImage(isImage),
      m_colorId(colorId),
      m_position(position),
      m_lastMessageTimestamp(lastMessageTimestamp) {}

// Each inner pair starts with a string, which makes nlohmann build an object rather than an array;
// ordered_json then keeps the keys as written.
Json LocationMenuSubItem::toJsonNode() const {
  return Json{{"value", value().toStdString()},
              {"text", text().toStdString()},
              {"position", m_position},
              {"lastMessageTimestamp", m_lastMessageTimestamp},
              {"imageSource", imageSource().toStdString()},
              {"iconName", iconName().toStdString()},
              {"iconColor", iconColor().toStdString()},
              {"isUserIcon", m_isUserIcon},
              {"isImage", m_isImage},
              {"colorId", m_colorId}};
}

// The sub-model gets no parent here, and the QML engine may claim a parentless QObject for its
// garbage collector. It and m_subItems would then both delete the same object, which the explicit
// C++ ownership prevents.
LocationMenuItem::LocationMenuItem(QString value, QString title, QString imageSource, QString iconName,
                                   QString iconColor)
    : LocationBaseItem(std::move(value), std::move(title), std::move(imageSource), std::move(iconName),
                       std::move(iconColor)),
      m_subItems(std::make_unique<SubModel>()) {
  // QML reaches the sub-model through a role; it stays the item's.
  QQmlEngine::setObjectOwnership(m_subItems.get(), QQmlEngine::CppOwnership);
}

// Defined here, where sub_model.h is included, because the unique_ptr needs the full SubModel type
// to delete it.
LocationMenuItem::~LocationMenuItem() = default;

void LocationMenuItem::setSubItems(std::vector<std::shared_ptr<LocationMenuSubItem>> items) {
  m_subItems->setItems(std::move(items));
}

// The result shares ownership, so it stays usable after a later setSubItems replaces the list.
std::shared_ptr<LocationMenuSubItem> LocationMenuItem::getSubItemForValue(const QString& value) const {
  for (const auto& item : m_subItems->items())
    if (item->value() == value) return item;
  return nullptr;
}

// The text goes out under the key "title", unlike in the sub-item, and the sub-items are not part
// of the result.
Json LocationMenuItem::toJsonNode() const {
  return Json{{"value", value().toStdString()},
              {"title", text().toStdString()},
              {"imageSource", imageSource().toStdString()},
              {"iconName", iconName().toStdString()},
              {"iconColor", iconColor().toStdString()}};
}

}  // namespace app_search
