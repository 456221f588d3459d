// The list model of a chat's messages, one row per MessageListItem. A new model is empty:
// no rows, no first unseen message, no remembered outgoing states. Its rows, roles and the
// new-messages marker come with the chat content module's message items.
#pragma once

#include <QHash>
#include <QString>

#include <memory>

#include "qml_bridge/bridge_list_model.h"
#include "qml_bridge/row_vector.h"

namespace bridge {

class MessageListItem;

class MessagesModel : public BridgeListModel {
  Q_OBJECT
  Q_PROPERTY(qlonglong count READ getCount NOTIFY countChanged)
  Q_PROPERTY(qlonglong newMessagesCount READ getNewMessagesCount NOTIFY countChanged)
 public:
  explicit MessagesModel(QObject* parent = nullptr);
  ~MessagesModel() override;

  const RowVector<std::shared_ptr<MessageListItem>>& items() const { return m_items; }
  const QString& firstUnseenMessageId() const { return m_firstUnseenMessageId; }
  const QHash<QString, QString>& outgoingStatusByMessageId() const { return m_outgoingStatusByMessageId; }

 signals:
  void countChanged();

 public slots:
  qlonglong getCount() const;
  // The row of the new-messages marker, or 0 without one (a new model has none).
  qlonglong getNewMessagesCount() const;

 protected:
  int rowCountImpl() const override;
  QVariant dataImpl(int row, int role) const override;
  QHash<int, QByteArray> roleNamesImpl() const override;

 private:
  RowVector<std::shared_ptr<MessageListItem>> m_items;
  QString m_firstUnseenMessageId;
  QHash<QString, QString> m_outgoingStatusByMessageId;  // message id -> outgoing status
};

// A new, empty messages model; the caller holds the only reference.
std::unique_ptr<MessagesModel> newMessagesModel();

}  // namespace bridge
