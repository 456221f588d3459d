// The notification settings' list of chats and communities whose notifications may be
// set apart from the global settings: each row a chat's or community's identity and its
// four exemption values, with `customized` true once any differs from the defaults.
// Roles from 257: itemId, name, image, color, type, customized, muteAllMessages,
// personalMentions, globalMentions, otherMessages, joinedTimestamp.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

#include "qml_bridge/bridge_list_model.h"

namespace profile_section::notifications {

struct ExemptionItem {
  QString itemId;
  QString name;
  QString image;
  QString color;
  std::int64_t joinedTimestamp = 0;
  // 0 community, 1 one-to-one chat, 2 group chat.
  std::uint8_t type = 0;
  bool muteAllMessages = false;
  QString personalMentions = QStringLiteral("SendAlerts");
  QString globalMentions = QStringLiteral("SendAlerts");
  QString otherMessages = QStringLiteral("TurnOff");

  bool customized() const;
};

class Model : public bridge::BridgeListModel {
  Q_OBJECT
 public:
  enum Role {
    ItemId = bridge::kFirstRole,
    Name,
    Image,
    Color,
    Type,
    Customized,
    MuteAllMessages,
    PersonalMentions,
    GlobalMentions,
    OtherMessages,
    JoinedTimestamp
  };

  explicit Model(QObject* parent = nullptr) : BridgeListModel(parent) {}

  const std::vector<ExemptionItem>& items() const { return m_items; }
  void setItems(std::vector<ExemptionItem> items);
  void addItem(ExemptionItem item);
  // The first row of that id, -1 when there is none.
  int indexOfItemId(const QString& itemId) const;
  // Each announces only the roles whose values changed, in one dataChanged; nothing for
  // an id the list does not hold.
  void updateItem(const QString& itemId, const QString& name, const QString& image, const QString& color);
  void updateName(const QString& itemId, const QString& name);
  void updateExemptions(const QString& itemId, bool muteAllMessages, const QString& personalMentions,
                        const QString& globalMentions, const QString& otherMessages);
  void removeItemById(const QString& itemId);

 protected:
  int rowCountImpl() const override { return int(m_items.size()); }
  QVariant dataImpl(int row, int role) const override;
  QHash<int, QByteArray> roleNamesImpl() const override;

 private:
  std::vector<ExemptionItem> m_items;
};

}  // namespace profile_section::notifications
