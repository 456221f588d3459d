// The counterparties of an activity controller's accounts (QML: a controller's
// recipientsModel): one row per address the backend listed, filled a page at a time
// for the counterparty filter.
#pragma once

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

#include "qml_bridge/bridge_list_model.h"

namespace wallet_activity {

class RecipientsModel : public bridge::BridgeListModel {
  Q_OBJECT
  Q_PROPERTY(qlonglong count READ getCount NOTIFY countChanged FINAL)
  Q_PROPERTY(bool hasMore READ getHasMore NOTIFY hasMoreChanged FINAL)

 public:
  explicit RecipientsModel(QObject* parent = nullptr);
  ~RecipientsModel() override;

  // Offset 0 replaces the rows, the row count appends them; either way count and
  // hasMore are announced. Any other offset is refused (logged) and changes nothing.
  bool addAddresses(const std::vector<std::string>& addresses, std::int64_t offset, bool hasMore);

  const std::vector<std::string>& addresses() const { return m_addresses; }

 signals:
  void countChanged();
  void hasMoreChanged();

 public slots:
  qlonglong getCount() const;
  void setHasMore(bool hasMore);
  bool getHasMore() const;

 protected:
  int rowCountImpl() const override;
  QVariant dataImpl(int row, int role) const override;
  QHash<int, QByteArray> roleNamesImpl() const override;

 private:
  std::vector<std::string> m_addresses;
  bool m_hasMore = false;
};

}  // namespace wallet_activity
