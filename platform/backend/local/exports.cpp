// Placeholder exports; replaced by the real local backend.
#include "platform/backend/veltrix_backend.h"

#include <cstdlib>
#include <cstring>

namespace {
char* dup(const char* text) {
  size_t n = std::strlen(text);
  char* out = static_cast<char*>(std::malloc(n + 1));
  std::memcpy(out, text, n + 1);
  return out;
}
VeltrixSignalCallback g_callback = nullptr;
}  // namespace

extern "C" {
void Free(void* text) { std::free(text); }
char* CallPrivateRPC(char*) { return dup(R"({"jsonrpc":"2.0","id":0,"error":{"code":-32601,"message":"method not found"}})"); }
void SetSignalEventCallback(VeltrixSignalCallback callback) { g_callback = callback; }
#define VX_STUB0(name) char* name(void) { return dup("{\"error\":\"\"}"); }
#define VX_STUB1(name) char* name(char*) { return dup("{\"error\":\"\"}"); }
#define VX_STUB2(name) char* name(char*, char*) { return dup("{\"error\":\"\"}"); }
VX_STUB1(InitializeApplication) VX_STUB1(LoginAccount) VX_STUB1(CreateAccountAndLogin) VX_STUB1(RestoreAccountAndLogin)
VX_STUB0(Logout) VX_STUB1(DeleteMultiaccount) VX_STUB1(ChangeDatabasePasswordV2)
char* GetActiveAccount(void) { return dup("{}"); }
char* ConvertToQuilletAccount(char*, char*, char*, char*, char*) { return dup("{\"error\":\"\"}"); }
char* ConvertToRegularAccount(char*, char*, char*) { return dup("{\"error\":\"\"}"); }
VX_STUB1(CreateAccountFromMnemonicAndDeriveAccountsForPaths) VX_STUB1(CreateAccountFromPrivateKey)
VX_STUB1(DeriveAccountsPublicInfoFromExtendedPublicKeyForPaths) VX_STUB1(DeriveExtendedPublicKeyAtPath)
VX_STUB0(GetRandomMnemonic) VX_STUB1(ValidateMnemonic) VX_STUB1(GetPasswordStrengthScore) VX_STUB1(ExportProfileDEK)
VX_STUB1(GetProfileEncryptionInfo) VX_STUB1(GenerateAlias) VX_STUB1(IsAlias) VX_STUB1(EmojiHash) VX_STUB1(ColorID)
VX_STUB1(CompressPublicKey) VX_STUB1(DecompressPublicKey) VX_STUB2(MultiformatSerializePublicKey)
VX_STUB2(MultiformatDeserializePublicKey) VX_STUB1(HashMessage) VX_STUB1(HashTypedData) VX_STUB1(HashTypedDataV4)
VX_STUB0(GetNodeConfig) VX_STUB1(ConnectionChange) 
char* ImageServerTLSCert(void) { return dup(""); }
VX_STUB0(PerformLocalBackup) VX_STUB1(LoadLocalBackup)
VX_STUB1(GetConnectionStringForBootstrappingAnotherDevice) VX_STUB2(InputConnectionStringForBootstrapping)
VX_STUB1(GetConnectionStringForExportingKeypairsKeystores) VX_STUB2(InputConnectionStringForImportingKeypairsKeystores)
VX_STUB1(ValidateConnectionString) VX_STUB1(SetProfileLogMaxBackups)
}
