// What the wallet section asks of the add-account popup's module, in interface order.
// Every operation's base body raises ValueError "No implementation available" naming it.
#pragma once

#include <QString>
#include <QVariant>

namespace add_account {

class AccessInterface {
 public:
  virtual ~AccessInterface() = default;

  virtual void destroy();  // delete
  virtual QVariant getModuleAsVariant() const;
  virtual void loadForAddingAccount(bool addingWatchOnlyAccount);
  virtual void loadForEditingAccount(const QString& address);
  virtual void changeSelectedOrigin(const QString& keyUid);
};

}  // namespace add_account
