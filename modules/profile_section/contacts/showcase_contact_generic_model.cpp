/*
 * Gives QML rows of a key and a position; communities, collectibles and assets share it because
 * the key's format is left to whoever fills it.
 */
#include "modules/profile_section/contacts/showcase_contact_generic_model.h"

namespace profile_contacts {

ShowcaseContactGenericModel::ShowcaseContactGenericModel(QObject* parent)
    : ShowcaseRowsModel({{"showcaseKey", [](const ShowcaseContactGenericItem& i) { return text(i.showcaseKey); }},
                         {"showcasePosition",
                          [](const ShowcaseContactGenericItem& i) { return integer(i.showcasePosition); }}},
                        parent) {}

// Empties the rows through `setItems`.
void ShowcaseContactGenericModel::clear() {
  BRIDGE_SLOT { setItems({}); };
}

}  // namespace profile_contacts
