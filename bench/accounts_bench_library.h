// What the account benches call: the local backend's exports and OpenSSL's PBKDF2,
// looked up at run time. The local backend is loaded with its own symbols first, so
// that the fake backend every bench links stays out of its way.
#pragma once

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace accounts_bench {

struct Library {
  char* (*initializeApplication)(char*);
  char* (*createAccountAndLogin)(char*);
  char* (*loginAccount)(char*);
  char* (*logout)();
  char* (*deriveForPaths)(char*);
  void (*setSignalEventCallback)(void (*)(const char*));
  void (*free)(void*);
  int (*pbkdf2)(const char*, int, const unsigned char*, int, int, const void*, int, unsigned char*);
  const void* sha256;
  const void* sha512;
};

inline Library load() {
  void* backend = dlopen(VELTRIX_BINARY_DIR "/lib/libveltrix.so", RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND);
  void* crypto = dlopen("libcrypto.so.3", RTLD_NOW | RTLD_LOCAL);
  if (!backend || !crypto) {
    std::fprintf(stderr, "cannot load the local backend or libcrypto: %s\n", dlerror());
    std::exit(1);
  }
  const auto find = [](void* handle, const char* name) {
    void* symbol = dlsym(handle, name);
    if (!symbol) {
      std::fprintf(stderr, "missing symbol %s\n", name);
      std::exit(1);
    }
    return symbol;
  };
  Library lib{};
  lib.initializeApplication = reinterpret_cast<char* (*)(char*)>(find(backend, "InitializeApplication"));
  lib.createAccountAndLogin = reinterpret_cast<char* (*)(char*)>(find(backend, "CreateAccountAndLogin"));
  lib.loginAccount = reinterpret_cast<char* (*)(char*)>(find(backend, "LoginAccount"));
  lib.logout = reinterpret_cast<char* (*)()>(find(backend, "Logout"));
  lib.deriveForPaths =
      reinterpret_cast<char* (*)(char*)>(find(backend, "CreateAccountFromMnemonicAndDeriveAccountsForPaths"));
  lib.setSignalEventCallback =
      reinterpret_cast<void (*)(void (*)(const char*))>(find(backend, "SetSignalEventCallback"));
  lib.free = reinterpret_cast<void (*)(void*)>(find(backend, "Free"));
  lib.pbkdf2 = reinterpret_cast<decltype(lib.pbkdf2)>(find(crypto, "PKCS5_PBKDF2_HMAC"));
  lib.sha256 = reinterpret_cast<const void* (*)()>(find(crypto, "EVP_sha256"))();
  lib.sha512 = reinterpret_cast<const void* (*)()>(find(crypto, "EVP_sha512"))();
  return lib;
}

inline Library& lib() {
  static Library library = load();
  return library;
}

// The reply of an export as a text, released as every caller must.
inline std::string take(char* text) {
  std::string out = text ? text : "";
  lib().free(text);
  return out;
}

}  // namespace accounts_bench
