#include "modules/main_module/io_interface.h"

#include "core/errors.h"

namespace main_module {
namespace {
[[noreturn]] void noImplementation(const char* method) {
  throw ValueError(std::string("No implementation available: ") + method + " (io_interface)");
}
}  // namespace

void AccessInterface::setActiveSection(const bridge::SectionItem&, bool) { noImplementation("setActiveSection"); }
void AccessInterface::activeSectionSet(const QString&, bool) { noImplementation("activeSectionSet"); }
void AccessInterface::setActiveSectionById(const QString&) { noImplementation("setActiveSectionById"); }
QString AccessInterface::getActiveSectionId() const { noImplementation("getActiveSectionId"); }
void AccessInterface::sectionTransitionSettled() { noImplementation("sectionTransitionSettled"); }
QString AccessInterface::getSectionId() const { noImplementation("getSectionId"); }
QString AccessInterface::getSectionName(const QString&) const { noImplementation("getSectionName"); }
void AccessInterface::displayEphemeralNotification(const QString&, const QString&, const QString&, const QString&,
                                                   const QString&, bool, qlonglong, qlonglong, const QString&,
                                                   const QString&, const notifications::NotificationDetails&) {
  noImplementation("displayEphemeralNotification");
}
void AccessInterface::removeEphemeralNotification(const QString&) { noImplementation("removeEphemeralNotification"); }
void AccessInterface::ephemeralNotificationClicked(const QString&) { noImplementation("ephemeralNotificationClicked"); }
QVariant AccessInterface::getChatSectionModuleAsVariant() const { noImplementation("getChatSectionModuleAsVariant"); }

}  // namespace main_module
