/*
 * Gives QML the showcased social links as rows, each role read from an item by its own function.
 */
#include "modules/profile_section/contacts/showcase_contact_social_link_model.h"

namespace profile_contacts {

namespace {
using Item = ShowcaseContactSocialLinkItem;
}  // namespace

// In the "text" role the outer `text` is the converting helper and `i.text` the item's field.
ShowcaseContactSocialLinkModel::ShowcaseContactSocialLinkModel(QObject* parent)
    : ShowcaseRowsModel({{"url", [](const Item& i) { return text(i.url); }},
                         {"text", [](const Item& i) { return text(i.text); }},
                         {"showcasePosition", [](const Item& i) { return integer(i.showcasePosition); }}},
                        parent) {}

void ShowcaseContactSocialLinkModel::clear() {
  BRIDGE_SLOT { setItems({}); };
}

}  // namespace profile_contacts
