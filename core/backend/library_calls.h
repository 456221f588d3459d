// The backend exports called directly rather than through JSON-RPC. Each passes its
// text to the export and returns the reply text as it came (empty for a null reply),
// after releasing it with the backend's Free; none of them looks into the reply,
// logs or fails. Any thread; each call blocks until the backend answers.
#pragma once

#include <string>
#include <string_view>

// Exporting keypair keystores to another device; the request JSON is the caller's.
std::string getConnectionStringForExportingKeypairsKeystores(std::string_view requestJson);
// Changing the profile's database password; the request JSON is the caller's.
std::string changeDatabasePasswordV2(std::string_view requestJson);
// Pairing another device; the configuration JSON is the caller's.
std::string getConnectionStringForBootstrappingAnotherDevice(std::string_view configJson);
// The application start-up call; the request JSON is the caller's.
std::string initializeApplication(std::string_view requestJson);
// The PEM certificate of the backend's local media server.
std::string imageServerTLSCert();
// The hash of typed data (legacy and version 4); the reply is a JSON-RPC envelope.
std::string hashTypedData(std::string_view typedDataJson);
std::string hashTypedDataV4(std::string_view typedDataJson);
