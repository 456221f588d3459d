// The app search's quick list of every chat. It is filled once, inside the first
// question for its size, without a model signal: that question answers with the
// built rows. Chats added before it are left to the build. A build that
// fails is logged, changes nothing and is tried again at the next question.
#pragma once

#include <memory>
#include <vector>

#include "modules/app_search/chat_search_item.h"
#include "qml_bridge/bridge_list_model.h"

namespace app_search {

class AccessInterface;

class ChatSearchModel : public bridge::BridgeListModel {
  Q_OBJECT

 public:
  explicit ChatSearchModel(AccessInterface& delegate, QObject* parent = nullptr);
  ~ChatSearchModel() override;

  bool modelBuilt() const { return m_modelBuilt; }

  int findIndexByChatId(const QString& chatId) const;
  // A chat already listed is not added again, nor one before the build.
  void addItem(std::shared_ptr<ChatSearchItem> item);
  void removeItemByIndex(int index);
  // Replaces the values that differ (an empty one too) and names exactly those roles.
  void updateItemDetails(const QString& chatId, const QString& name, const QString& color, const QString& icon,
                         const QString& emoji);
  void updateLastMessageText(const QString& chatId, const QString& lastMessageText);
  void updateSectionName(const QString& sectionId, const QString& sectionName);
  // Only for the build: replaces the rows without a model signal.
  void setItems(std::vector<std::shared_ptr<ChatSearchItem>> items);
  const std::vector<std::shared_ptr<ChatSearchItem>>& items() const { return m_items; }

 protected:
  int rowCountImpl() const override;
  QVariant dataImpl(int row, int role) const override;
  QHash<int, QByteArray> roleNamesImpl() const override;

 private:
  void build();

  AccessInterface& m_delegate;
  std::vector<std::shared_ptr<ChatSearchItem>> m_items;
  bool m_modelBuilt = false;
  bool m_building = false;
};

}  // namespace app_search
