// One contact's showcased social links. Roles: 0 "url", 1 "text", 2 "showcasePosition".
#pragma once

#include "modules/profile_section/contacts/showcase_contact_items.h"
#include "modules/profile_section/contacts/showcase_rows_model.h"

namespace profile_contacts {

class ShowcaseContactSocialLinkModel : public ShowcaseRowsModel<ShowcaseContactSocialLinkItem> {
  Q_OBJECT
 public:
  explicit ShowcaseContactSocialLinkModel(QObject* parent = nullptr);

 public slots:
  void clear();
};

}  // namespace profile_contacts
