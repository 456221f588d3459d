// One contact's showcased accounts. Roles: 0 "address", 1 "name", 2 "emoji", 3 "colorId",
// 4 "showcasePosition".
#pragma once

#include "modules/profile_section/contacts/showcase_contact_items.h"
#include "modules/profile_section/contacts/showcase_rows_model.h"

namespace profile_contacts {

class ShowcaseContactAccountModel : public ShowcaseRowsModel<ShowcaseContactAccountItem> {
  Q_OBJECT
 public:
  explicit ShowcaseContactAccountModel(QObject* parent = nullptr);

 public slots:
  void clear();
};

}  // namespace profile_contacts
