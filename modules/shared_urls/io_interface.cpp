#include "modules/shared_urls/io_interface.h"

#include "core/errors.h"

namespace shared_urls_module {

void AccessInterface::destroy() { throwNoImplementation("delete"); }
void AccessInterface::load() { throwNoImplementation("load"); }
bool AccessInterface::isLoaded() const { throwNoImplementation("isLoaded"); }
void AccessInterface::viewDidLoad() { throwNoImplementation("viewDidLoad"); }
QString AccessInterface::parseCommunitySharedUrl(const QString&) { throwNoImplementation("parseCommunitySharedUrl"); }
QString AccessInterface::parseCommunityChannelSharedUrl(const QString&) {
  throwNoImplementation("parseCommunityChannelSharedUrl");
}
QString AccessInterface::parseContactSharedUrl(const QString&) { throwNoImplementation("parseContactSharedUrl"); }
QString AccessInterface::createMessageUrl(const QString&, const QString&) { throwNoImplementation("createMessageUrl"); }
records::shared_urls::SharedMessageUrlData AccessInterface::parseMessageUrl(const QString&) {
  throwNoImplementation("parseMessageUrl");
}
records::shared_urls::SharedUrlData AccessInterface::parseSharedUrl(const QString&) {
  throwNoImplementation("parseSharedUrl");
}

}  // namespace shared_urls_module
