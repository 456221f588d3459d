// Which keypairs a keystore transfer between two devices of the profile covers: the
// ones asked for, each checked, or without any asked for every keypair that can go
// that way. Keypairs on a card and the profile's own never go.
#pragma once

#include <string>
#include <vector>

namespace devices {

struct KeystoreTransferSelection {
  std::vector<std::string> keyUids;
  std::string error;  // empty when keyUids may go
};

}  // namespace devices

namespace devices {

// The backend's answer to a keystore export: a text that is not JSON is the
// connection string; a JSON object with "error" gives that error (empty when it is
// not a text); any other JSON gives neither.
struct ExportAnswer {
  std::string connectionString;
  std::string error;
};
ExportAnswer readKeystoreExportAnswer(const std::string& text);

// The backend's reply to a keystore import, {"error":""} on success: an "error" that is
// a non-empty text is a refusal with that text; one that is empty, null or of another
// kind is a success. A reply that is no object, or has no "error", does not read, and
// `failure` says why.
struct ImportReply {
  bool succeeded = false;
  bool readable = false;
  std::string failure;
};
ImportReply readKeystoreImportReply(const std::string& text);

}  // namespace devices
