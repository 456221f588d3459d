// The compressed chat key of a public key, through the backend's multiformat
// export (the form the user profile shows).
#pragma once

#include <string>
#include <string_view>

namespace global {

// "z"-base58 of the key type 0xe701 and the compressed key. Never raises: a failure
// prints one line on standard output and gives an empty text.
std::string toCompressedPk(std::string_view publicKey);

}  // namespace global
