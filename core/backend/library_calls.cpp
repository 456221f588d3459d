/*
 * Forwards each call to the backend export of the matching name through callBackendExport and
 * keeps no state between calls. The export sees a C string, so a request text with a NUL inside
 * would end there.
 */
#include "core/backend/library_calls.h"

#include "core/backend/backend_text.h"
#include "platform/backend/veltrix_backend.h"

std::string getConnectionStringForExportingKeypairsKeystores(std::string_view requestJson) {
  return callBackendExport(&GetConnectionStringForExportingKeypairsKeystores, requestJson);
}

std::string changeDatabasePasswordV2(std::string_view requestJson) {
  return callBackendExport(&ChangeDatabasePasswordV2, requestJson);
}

std::string getConnectionStringForBootstrappingAnotherDevice(std::string_view configJson) {
  return callBackendExport(&GetConnectionStringForBootstrappingAnotherDevice, configJson);
}

std::string initializeApplication(std::string_view requestJson) {
  return callBackendExport(&InitializeApplication, requestJson);
}

// With no arguments both parameter packs are empty, so the export is called with nothing and only
// the reply handling remains.
std::string imageServerTLSCert() { return callBackendExport(&ImageServerTLSCert); }

std::string hashTypedData(std::string_view typedDataJson) { return callBackendExport(&HashTypedData, typedDataJson); }

std::string hashTypedDataV4(std::string_view typedDataJson) {
  return callBackendExport(&HashTypedDataV4, typedDataJson);
}
