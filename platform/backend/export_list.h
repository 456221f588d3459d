// The backend's text exports by name and number of text arguments, for code that
// treats them alike (the test fake defines each one from this list). Free,
// CallPrivateRPC and SetSignalEventCallback are not listed: they have shapes of
// their own. Keep in step with veltrix_backend.h.
#pragma once

// X is the user's macro, expanded once per entry with the bare export name and its argument count.
// The count must be a plain digit, because it can be pasted into a macro name: VX_FAKE turns
// X(LoginAccount, 1) into VX_FAKE_1(LoginAccount). A count without such a macro, 4 for instance,
// does not compile there until one is added. Nothing separates the entries, so X has to bring its
// own semicolon or braces. The list is one logical line: every entry but the last needs its
// backslash, and a // comment among them would swallow the rest.
#define VELTRIX_BACKEND_TEXT_EXPORTS(X)                    \
  X(InitializeApplication, 1)                              \
  X(LoginAccount, 1)                                       \
  X(CreateAccountAndLogin, 1)                              \
  X(RestoreAccountAndLogin, 1)                             \
  X(Logout, 0)                                             \
  X(DeleteMultiaccount, 1)                                 \
  X(GetActiveAccount, 0)                                   \
  X(ChangeDatabasePasswordV2, 1)                           \
  X(ConvertToQuilletAccount, 5)                            \
  X(ConvertToRegularAccount, 3)                            \
  X(CreateAccountFromMnemonicAndDeriveAccountsForPaths, 1) \
  X(CreateAccountFromPrivateKey, 1)                        \
  X(DeriveAccountsPublicInfoFromExtendedPublicKeyForPaths, 1) \
  X(DeriveExtendedPublicKeyAtPath, 1)                      \
  X(GetRandomMnemonic, 0)                                  \
  X(ValidateMnemonic, 1)                                   \
  X(GetPasswordStrengthScore, 1)                           \
  X(ExportProfileDEK, 1)                                   \
  X(GetProfileEncryptionInfo, 1)                           \
  X(GenerateAlias, 1)                                      \
  X(IsAlias, 1)                                            \
  X(EmojiHash, 1)                                          \
  X(ColorID, 1)                                            \
  X(CompressPublicKey, 1)                                  \
  X(DecompressPublicKey, 1)                                \
  X(MultiformatSerializePublicKey, 2)                      \
  X(MultiformatDeserializePublicKey, 2)                    \
  X(HashMessage, 1)                                        \
  X(HashTypedData, 1)                                      \
  X(HashTypedDataV4, 1)                                    \
  X(GetNodeConfig, 0)                                      \
  X(ConnectionChange, 1)                                   \
  X(ImageServerTLSCert, 0)                                 \
  X(PerformLocalBackup, 0)                                 \
  X(LoadLocalBackup, 1)                                    \
  X(GetConnectionStringForBootstrappingAnotherDevice, 1)   \
  X(InputConnectionStringForBootstrapping, 2)              \
  X(GetConnectionStringForExportingKeypairsKeystores, 1)   \
  X(InputConnectionStringForImportingKeypairsKeystores, 2) \
  X(ValidateConnectionString, 1)                           \
  X(SetProfileLogMaxBackups, 1)
