// The permission texts ("web3", "contact-code", "unknown") a dapp holds, as granted with
// its first wallet address. The display role and every role of our own read the text.
#pragma once

#include <QString>

#include "modules/browser_section/dapps/counted_list_model.h"

namespace browser_section::dapps {

class PermissionsModel : public DistinctListModel<QString> {
  Q_OBJECT

 public:
  enum Role { Name = bridge::kFirstRole };

  explicit PermissionsModel(QObject* parent = nullptr);

  // Nothing for a text already listed.
  void addItem(const QString& permission);

 public slots:
  void clear();

 protected:
  QVariant dataImpl(int row, int role) const override;
  QHash<int, QByteArray> roleNamesImpl() const override;
};

}  // namespace browser_section::dapps
