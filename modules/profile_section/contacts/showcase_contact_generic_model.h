// One contact's showcased communities, collectibles or assets, each by its showcase key
// (QML: the contacts page's showcase models). Roles: 0 "showcaseKey", 1 "showcasePosition".
#pragma once

#include "modules/profile_section/contacts/showcase_contact_items.h"
#include "modules/profile_section/contacts/showcase_rows_model.h"

namespace profile_contacts {

class ShowcaseContactGenericModel : public ShowcaseRowsModel<ShowcaseContactGenericItem> {
  Q_OBJECT
 public:
  explicit ShowcaseContactGenericModel(QObject* parent = nullptr);

 public slots:
  void clear();
};

}  // namespace profile_contacts
