/*
 * Gives QML the showcased accounts as rows, pairing each role name with a function that reads its
 * value from an item.
 */
#include "modules/profile_section/contacts/showcase_contact_account_model.h"

namespace profile_contacts {

namespace {
using Item = ShowcaseContactAccountItem;
}  // namespace

// The order of the pairs must match the role numbers listed in the header.
ShowcaseContactAccountModel::ShowcaseContactAccountModel(QObject* parent)
    : ShowcaseRowsModel({{"address", [](const Item& i) { return text(i.address); }},
                         {"name", [](const Item& i) { return text(i.name); }},
                         {"emoji", [](const Item& i) { return text(i.emoji); }},
                         {"colorId", [](const Item& i) { return text(i.colorId); }},
                         {"showcasePosition", [](const Item& i) { return integer(i.showcasePosition); }}},
                        parent) {}

// Replaces the rows with an empty list, through the same `setItems` that fills them.
void ShowcaseContactAccountModel::clear() {
  BRIDGE_SLOT { setItems({}); };
}

}  // namespace profile_contacts
