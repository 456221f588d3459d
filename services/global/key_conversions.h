// Conversions of public keys through the backend's key exports: the compressed
// chat key, the uncompressed key, the compressed community key, and a key's
// alias. The utilities object and the user profile both use them.
#pragma once

#include <string>
#include <string_view>

namespace global {

// "z"-base58 of the key type 0xe701 and the compressed key.
std::string toCompressedPk(std::string_view publicKey);
// The uncompressed key ("0x04" and 128 hexadecimal digits) of a compressed chat key;
// an uncompressed key is returned as it is.
std::string toDecompressedPk(std::string_view compressedKey);
// A compressed community key and the uncompressed key, both ways.
std::string toDecompressedCommunityKey(std::string_view publicKey);
std::string toCompressedCommunityKey(std::string_view publicKey);
// These four never raise: a failure prints one line on standard output and gives "".

// The alias of a public key; a failed call is logged and raised as RpcException.
std::string aliasOf(std::string_view publicKey);

}  // namespace global
