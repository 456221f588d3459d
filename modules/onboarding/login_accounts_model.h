// The stored profiles as the login screen lists them (QML: loginAccountsModel).
#pragma once

#include <QString>
#include <vector>

#include "qml_bridge/bridge_list_model.h"

namespace onboarding {

struct LoginAccountItem {
  qlonglong order = 0;  // position in the stored-profile list
  QString username;
  QString icon;
  QString thumbnailImage;
  QString largeImage;
  QString keyUid;
  qlonglong colorId = 0;
  QString quilletPairing;
};

class LoginAccountsModel : public bridge::BridgeListModel {
  Q_OBJECT
  Q_PROPERTY(qlonglong count READ getCount NOTIFY countChanged FINAL)

 public:
  enum Role {
    Order = bridge::kFirstRole,
    Username,
    Icon,
    ThumbnailImage,
    LargeImage,
    KeyUid,
    ColorId,
    QuilletPairing,
    QuilletCreatedAccount,
  };

  explicit LoginAccountsModel(QObject* parent = nullptr);

  // Replaces every row in one reset; countChanged follows every time.
  void setItems(const std::vector<LoginAccountItem>& items);
  // Removes the first row of that key UID; the other rows keep their order values.
  void removeItemByKeyUid(const QString& keyUid);
  const std::vector<LoginAccountItem>& items() const { return m_items; }

 signals:
  void countChanged();

 public slots:
  qlonglong getCount() const;

 protected:
  int rowCountImpl() const override;
  QVariant dataImpl(int row, int role) const override;
  QHash<int, QByteArray> roleNamesImpl() const override;

 private:
  std::vector<LoginAccountItem> m_items;
};

}  // namespace onboarding
