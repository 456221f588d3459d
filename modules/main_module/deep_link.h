// Reading the program's own links: the prefix a link starts with (the app's scheme
// or the product's web-link form over https or http), the path after it, and the
// cut before the link's parameters. Pure functions of the text.
#pragma once

#include <QString>

namespace main_module {

// The link without its prefix; empty when it starts with none of the three
// (byte-exact, case-sensitive).
QString removeDeepLinkPrefix(const QString& link);
// The text before its first "?", "#" or "&"; the whole text without any.
QString cutAtLinkParameters(const QString& text);
// The path: the link without prefix, cut at its parameters, with every "/" at
// either end stripped.
QString deepLinkPath(const QString& link);
// Whether the link is a wallet-connection pairing link: one of the program's own
// links holding "/wc?". Any other link holding it is an ordinary link.
bool isWalletConnectLink(const QString& link);

}  // namespace main_module
