// Secrets in memory (passwords and their hashes, recovery phrases, private keys, PINs,
// pairing secrets): overwritten once they are no longer needed, by writes the compiler
// keeps although nothing reads the memory after them. The one way every layer does it.
#pragma once

#include <cstddef>

namespace platform {

// Overwrites `size` bytes at `data` with zeros.
void wipeBytes(void* data, std::size_t size);

// Overwrites the characters or bytes a buffer holds (std::string, a byte vector or array,
// QString, QByteArray) and empties the buffer where it can be emptied. A Qt buffer that
// shares its data with a copy gets data of its own first, so the copy's stays as it is:
// a secret is wiped where it is held alone.
template <class Buffer>
void wipeSecret(Buffer& buffer) {
  if (buffer.size() > 0) wipeBytes(buffer.data(), static_cast<std::size_t>(buffer.size()) * sizeof(*buffer.data()));
  if constexpr (requires { buffer.clear(); }) buffer.clear();
}

}  // namespace platform
