/*
 * Gives QML the number of rows the derived list reports, widened to the property's type.
 */
#include "modules/browser_section/dapps/counted_list_model.h"

namespace browser_section::dapps {

qlonglong CountedListModel::getCount() const {
  BRIDGE_SLOT -> qlonglong { return static_cast<qlonglong>(rowCountImpl()); };
}

}  // namespace browser_section::dapps
