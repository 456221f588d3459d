// Making a stored keypair fully operable on this device from its secret (its
// recovery phrase, or its private key as hex), shared by the two methods that take
// the secret from the user and by the keystore import from another device.
#pragma once

#include <string>

namespace local_backend {

class MethodContext;

// Checks the password and that the secret's key UID is a stored keypair of that type
// ("seed" or "key"; null for either), not on a card; then seals the secret under the
// password and marks every account of the keypair operable "fully". Throws
// RpcFailure (-32000) otherwise, changing nothing.
void makeKeypairFullyOperable(MethodContext& c, const std::string& secret, const std::string& password,
                              const char* keypairType);

}  // namespace local_backend
