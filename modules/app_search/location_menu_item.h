// The places of the app search's location menu: a first-level place (the personal
// chats or one community) holding its second-level places (chats) in a model of its
// own. Both are shared between the model that lists them and whoever just built them.
#pragma once

#include <QString>

#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace app_search {

class SubModel;

class LocationBaseItem {
 public:
  LocationBaseItem(QString value, QString text, QString imageSource, QString iconName, QString iconColor);
  virtual ~LocationBaseItem() = default;

  // The key by which the place is looked up.
  QString value() const { return m_value; }
  QString text() const { return m_text; }
  QString imageSource() const { return m_imageSource; }
  QString iconName() const { return m_iconName; }
  QString iconColor() const { return m_iconColor; }

 private:
  QString m_value;
  QString m_text;
  QString m_imageSource;
  QString m_iconName;
  QString m_iconColor;
};

class LocationMenuSubItem : public LocationBaseItem {
 public:
  LocationMenuSubItem(QString value, QString text, QString imageSource, QString iconName, QString iconColor,
                      bool isUserIcon, bool isImage, qlonglong position, qlonglong lastMessageTimestamp,
                      qlonglong colorId);

  bool isUserIcon() const { return m_isUserIcon; }
  bool isImage() const { return m_isImage; }
  qlonglong colorId() const { return m_colorId; }
  qlonglong position() const { return m_position; }
  qlonglong lastMessageTimestamp() const { return m_lastMessageTimestamp; }

  // value, text, position, lastMessageTimestamp, imageSource, iconName, iconColor,
  // isUserIcon, isImage, colorId, in this order.
  nlohmann::ordered_json toJsonNode() const;

 private:
  bool m_isUserIcon;
  bool m_isImage;
  qlonglong m_colorId;
  qlonglong m_position;
  qlonglong m_lastMessageTimestamp;
};

class LocationMenuItem : public LocationBaseItem {
 public:
  LocationMenuItem(QString value, QString title, QString imageSource, QString iconName, QString iconColor);
  ~LocationMenuItem() override;

  SubModel& subItems() const { return *m_subItems; }
  // Replaces the places inside one reset of the sub-model.
  void setSubItems(std::vector<std::shared_ptr<LocationMenuSubItem>> items);
  // The first sub-item whose value is exactly the text, or none.
  std::shared_ptr<LocationMenuSubItem> getSubItemForValue(const QString& value) const;

  // value, title, imageSource, iconName, iconColor, in this order.
  nlohmann::ordered_json toJsonNode() const;

 private:
  std::unique_ptr<SubModel> m_subItems;
};

}  // namespace app_search
