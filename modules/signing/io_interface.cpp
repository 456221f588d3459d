/*
 * Answers each of the signing operations by raising an error that carries the operation's name, so
 * a subclass that leaves one out still compiles and fails only when that operation is called;
 * signing::Module overrides all five.
 */
#include "modules/signing/io_interface.h"

#include "core/errors.h"

namespace signing {

std::string AccessInterface::signMessage(const std::string&, const std::string&, const std::string&) {
  throwNoImplementation("signMessage");
}
std::string AccessInterface::getAccountNameByAddress(const std::string&) {
  throwNoImplementation("getAccountNameByAddress");
}
void AccessInterface::startQuilletSigning(const std::string&, const std::string&, const std::string&,
                                          const std::string&, const std::string&) {
  throwNoImplementation("startQuilletSigning");
}
void AccessInterface::stopQuilletSigning() { throwNoImplementation("stopQuilletSigning"); }
void AccessInterface::onQuilletSignFinished(const records::quillet::QuilletSignatureArgs&) {
  throwNoImplementation("onQuilletSignFinished");
}

}  // namespace signing
