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

// The backend's reply to a keystore import, {"error":""} on success: `failure` is
// the error text, or why the reply does not read ("unexpected error").
struct ImportReply {
  bool succeeded = false;
  bool readable = false;
  std::string failure;
};
ImportReply readKeystoreImportReply(const std::string& text);

}  // namespace devices
