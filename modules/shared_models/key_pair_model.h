// A list of keypair items for QML (role 257 "keyPair"). The rows are replaced as a whole;
// the per-keypair and per-account updates reach QML through the items' own signals, not
// as row notifications.
#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "modules/shared_models/key_pair_item.h"
#include "modules/shared_models/object_rows_model.h"

namespace wallet_common { class CurrencyAmount; }

namespace shared_models {

class KeyPairModel : public ObjectRowsModel<KeyPairItem> {
  Q_OBJECT
  Q_PROPERTY(qlonglong count READ getCount NOTIFY countChanged FINAL)
 public:
  explicit KeyPairModel(QObject* parent = nullptr);
  ~KeyPairModel() override;

  // One model reset, then countChanged.
  void setItems(const std::vector<KeyPairItemPtr>& items);

  // Key UIDs and names compare exactly.
  KeyPairItemPtr findItemByKeyUid(const QString& keyUid) const;
  bool keypairNameExists(const QString& name) const;
  void updateKeypairName(const QString& keyUid, const QString& name);
  void setOwnershipVerifiedForKeypair(const QString& keyUid);
  // In the first keypair of that key UID, the first account of that address (ASCII letters
  // folded) takes each non-empty value.
  void updateAccountDetails(const QString& keyUid, const QString& address, const QString& name,
                            const QString& colorId, const QString& emoji);
  // Every account of that address in every keypair shares the one amount.
  void setBalanceForAddress(const QString& address, const std::shared_ptr<wallet_common::CurrencyAmount>& balance);
  void setOperabilityForKeypair(const QString& keyUid, const QString& operability);
  void setHideFromTotalBalanceForAccount(const QString& keyUid, const QString& address, bool hide);

 signals:
  void countChanged();

 public slots:
  qlonglong getCount() const;
};

}  // namespace shared_models
