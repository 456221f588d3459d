// The C exports of the backend library (libveltrix). Every export takes and returns
// NUL-terminated UTF-8 texts (JSON unless noted); every returned text is released
// with Free, which also accepts null. The library keeps no pointer to an argument
// after the call returns. Signals reach the callback on a thread of the library's
// own, as a NUL-terminated JSON text that the library owns (copy it to keep it).
#pragma once

// These are the library's exports: visible even where the library's own code is compiled
// with hidden symbols.
#if defined(__GNUC__)
#pragma GCC visibility push(default)
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef void (*VeltrixSignalCallback)(const char* signalJson);

void Free(void* text);

char* CallPrivateRPC(char* inputJSON);
void SetSignalEventCallback(VeltrixSignalCallback callback);

char* InitializeApplication(char* requestJSON);
char* LoginAccount(char* requestJSON);
char* CreateAccountAndLogin(char* requestJSON);
char* RestoreAccountAndLogin(char* requestJSON);
char* Logout(void);
char* DeleteMultiaccount(char* requestJSON);  // {"keyUID","keyStoreDir"}
char* GetActiveAccount(void);
char* ChangeDatabasePasswordV2(char* requestJSON);
char* ConvertToQuilletAccount(char* accountJSON, char* settingsJSON, char* keycardUID, char* password, char* newPassword);
char* ConvertToRegularAccount(char* mnemonic, char* currPassword, char* newPassword);
char* CreateAccountFromMnemonicAndDeriveAccountsForPaths(char* requestJSON);
char* CreateAccountFromPrivateKey(char* requestJSON);
char* DeriveAccountsPublicInfoFromExtendedPublicKeyForPaths(char* requestJSON);
char* DeriveExtendedPublicKeyAtPath(char* requestJSON);
char* GetRandomMnemonic(void);
char* ValidateMnemonic(char* mnemonic);
char* GetPasswordStrengthScore(char* requestJSON);
char* ExportProfileDEK(char* requestJSON);
char* GetProfileEncryptionInfo(char* requestJSON);
char* GenerateAlias(char* publicKey);
char* IsAlias(char* value);
char* EmojiHash(char* publicKey);
char* ColorID(char* publicKey);
char* CompressPublicKey(char* publicKey);
char* DecompressPublicKey(char* publicKey);
char* MultiformatSerializePublicKey(char* key, char* outBase);
char* MultiformatDeserializePublicKey(char* key, char* outBase);
char* HashMessage(char* message);
char* HashTypedData(char* data);
char* HashTypedDataV4(char* data);
char* GetNodeConfig(void);
char* ConnectionChange(char* requestJSON);    // {"type","expensive"}
char* ImageServerTLSCert(void);
char* PerformLocalBackup(void);
char* LoadLocalBackup(char* requestJSON);
char* GetConnectionStringForBootstrappingAnotherDevice(char* configJSON);
char* InputConnectionStringForBootstrapping(char* connectionString, char* configJSON);
char* GetConnectionStringForExportingKeypairsKeystores(char* configJSON);
char* InputConnectionStringForImportingKeypairsKeystores(char* connectionString, char* configJSON);
char* ValidateConnectionString(char* connectionString);
char* SetProfileLogMaxBackups(char* requestJSON);

#ifdef __cplusplus
}
#endif

#if defined(__GNUC__)
#pragma GCC visibility pop
#endif
