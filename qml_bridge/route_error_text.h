// The reason a form shows for a route the router did not find, written once for the
// send forms, the sticker purchase, the name registration and the community tokens.
#pragma once

#include <QString>

#include <string>

namespace bridge {

// A "WR-002" answer that names its chain and token in words ("not enough ETH to pay the
// fees on chain 10"), else the router's own words, else its code, else the fallback.
QString routeErrorText(const std::string& errCode, const std::string& errDescription, const QString& fallback);

}  // namespace bridge
