#include "modules/profile_section/notifications_view.h"

#include "services/global/global_events.h"
#include "services/global/process_objects.h"

namespace profile_section {

void NotificationsView::sendTestNotification(const QString& title, const QString& message) {
  BRIDGE_SLOT { emit global::getGlobalEvents()->showTestNotification(title, message); };
}

}  // namespace profile_section
