// Wishes from the onboarding screens that can only be carried out once the
// profile is logged in and its messenger runs. Tasks hold secrets (a password, a
// PIN, a recovery phrase); wipe() overwrites them once the task has run.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/common/secret_memory.h"

namespace onboarding {

enum class PostLoginTaskKind : std::uint8_t {
  SaveBiometricsTask = 3,
  kConvertQuilletAccountToRegular = 4,
  LocalBackupTask = 5,
};

struct PostLoginTask {
  explicit PostLoginTask(PostLoginTaskKind k) : kind(k) {}
  virtual ~PostLoginTask() = default;
  virtual void wipe() {}
  PostLoginTaskKind kind;
};

struct SaveBiometricsTask : PostLoginTask {
  SaveBiometricsTask(std::string c, bool isPin, std::string uid)
      : PostLoginTask(PostLoginTaskKind::SaveBiometricsTask),
        credential(std::move(c)),
        credentialIsPin(isPin),
        keyUid(std::move(uid)) {}
  void wipe() override { platform::wipeSecret(credential); }
  std::string credential;
  bool credentialIsPin = false;
  std::string keyUid;  // empty: whichever profile is logged in
};

struct ConvertQuilletAccountToRegularTask : PostLoginTask {
  ConvertQuilletAccountToRegularTask(std::string uid, std::string phrase, std::string password)
      : PostLoginTask(PostLoginTaskKind::kConvertQuilletAccountToRegular),
        keyUid(std::move(uid)),
        mnemonic(std::move(phrase)),
        newPassword(std::move(password)) {}
  void wipe() override {
    platform::wipeSecret(mnemonic);
    platform::wipeSecret(newPassword);
  }
  std::string keyUid;
  std::string mnemonic;
  std::string newPassword;
};

struct LocalBackupTask : PostLoginTask {
  explicit LocalBackupTask(std::string url)
      : PostLoginTask(PostLoginTaskKind::LocalBackupTask), backupImportFileUrl(std::move(url)) {}
  std::string backupImportFileUrl;
};

using PostLoginTasks = std::vector<std::shared_ptr<PostLoginTask>>;

}  // namespace onboarding
