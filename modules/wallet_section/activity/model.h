// The activity list (QML: a controller's model): one row per backend entry in the
// session's order, each holding an ActivityEntry or, for an entry of the old
// MultiTransaction kind, nothing. Filled a page at a time, cleared when a session
// starts, grown at positions by the live updates and shrunk by their removals.
#pragma once

#include <QString>

#include <string>
#include <vector>

#include "modules/wallet_section/activity/entry.h"
#include "qml_bridge/bridge_list_model.h"
#include "records/activity/activity_entry.h"

namespace currency { class Service; }

namespace wallet_activity {

class ActivityModel : public bridge::BridgeListModel {
  Q_OBJECT
  Q_PROPERTY(qlonglong count READ getCount NOTIFY countChanged FINAL)
  Q_PROPERTY(bool hasMore READ getHasMore NOTIFY hasMoreChanged FINAL)

 public:
  explicit ActivityModel(QObject* parent = nullptr);
  ~ActivityModel() override;

  // Offset 0 replaces the rows, the row count appends them; any other offset is
  // refused (logged) and changes nothing. False when refused.
  bool setEntries(const std::vector<ActivityEntryRef>& entries, std::int64_t offset, bool hasMore);
  // No rows; neither count nor hasMore is announced.
  void clearEntries();
  // Entry i at position i, the last first, so that ascending positions name rows as
  // they were before the call; a position outside 0…count at its turn is skipped and
  // logged. countChanged once.
  void insertEntries(const std::vector<ActivityEntryRef>& entries, const std::vector<std::int64_t>& positions);
  // Takes out every row of that transaction (chain, hash, and account compared
  // ignoring ASCII case); the number taken out. countChanged when any was.
  int removeEntries(const std::vector<activity::TransactionIdentityDto>& identities);
  // dataChanged for each row whose sender or, failing that, recipient is the address.
  void refreshRowsWithAddress(const std::string& address);
  // Every item's amounts again; dataChanged over the rows so that QML reads them.
  void refreshEntryAmounts(currency::Service& currencyService);

  const std::vector<ActivityEntryRef>& entries() const { return m_entries; }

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
  std::vector<ActivityEntryRef> m_entries;
  bool m_hasMore = true;
};

}  // namespace wallet_activity
