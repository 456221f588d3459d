/*
 * Hands the wipe to OPENSSL_cleanse and skips null or empty ranges.
 */
#include "platform/common/secret_memory.h"

#include <openssl/crypto.h>

namespace platform {

void wipeBytes(void* data, std::size_t size) {
  if (data && size > 0) OPENSSL_cleanse(data, size);
}

}  // namespace platform
