/*
 * Default bodies that ignore their arguments and raise an error, so a module may leave an
 * operation out and still compile, failing only when that operation is called.
 */
#include "modules/authentication/io_interface.h"

#include "core/errors.h"

namespace authentication {

void AccessInterface::startQuilletAuthentication(const std::string&, const std::string&, bool, const std::string&) {
  throwNoImplementation("startQuilletAuthentication");
}
void AccessInterface::stopQuilletAuthentication() { throwNoImplementation("stopQuilletAuthentication"); }
void AccessInterface::onQuilletExportPublicKeysFinished(const records::quillet::QuilletPublicKeysArgs&) {
  throwNoImplementation("onQuilletExportPublicKeysFinished");
}

}  // namespace authentication
