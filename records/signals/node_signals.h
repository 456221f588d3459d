// Records of the backend's node life-cycle signals (node.ready ... node.login, one
// record for all five; node.login also carries the result of a login) and of the
// small signals about messaging filters, updates, status updates and backups.
// Each decoder takes the signal type and the whole signal text and returns the
// record, or throws a ValueError when the event cannot be read.
#pragma once

#include "core/signals/signal.h"
#include "records/signals/payload_dtos.h"
#include "records/accounts/account_dto.h"
#include "records/settings/settings_dto.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace signal_records {

// node.ready, node.crashed, node.started, node.stopped and node.login.
struct NodeSignal : Signal {
  using Signal::Signal;
  std::string error;
  records::accounts::AccountDto account;
  records::settings::SettingsDto settings;
};
std::shared_ptr<Signal> decodeNodeSignal(SignalType type, std::string_view signalText);

// One messaging filter the node added.
struct WhisperFilter {
  std::string chatId;
  std::string symKeyId;
  bool listen = false;
  std::string filterId;
  std::string identity;
  std::string topic;
};
constexpr auto recordFields(Of<WhisperFilter>) {
  return table<WhisperFilter>("WhisperFilter", lenient("chatId", &WhisperFilter::chatId),
                              lenient("symKeyId", &WhisperFilter::symKeyId),
                              lenient("listen", &WhisperFilter::listen),
                              lenient("filterId", &WhisperFilter::filterId),
                              lenient("identity", &WhisperFilter::identity),
                              lenient("topic", &WhisperFilter::topic));
}

// whisper.filter.added
struct WhisperFilterSignal : Signal {
  using Signal::Signal;
  std::vector<WhisperFilter> filters;
};
std::shared_ptr<Signal> decodeWhisperFilterSignal(SignalType type, std::string_view signalText);

// update.available
struct UpdateAvailableSignal : Signal {
  using Signal::Signal;
  bool available = false;
  std::string version;
  std::string url;
};
constexpr auto recordFields(Of<UpdateAvailableSignal>) {
  return table<UpdateAvailableSignal>(
      "UpdateAvailableSignal", required("available", &UpdateAvailableSignal::available),
      required("version", &UpdateAvailableSignal::version),
      required("url", &UpdateAvailableSignal::url));
}
std::shared_ptr<Signal> decodeUpdateAvailableSignal(SignalType type, std::string_view signalText);

// status.updates.timedout
struct StatusUpdatesTimedOutSignal : Signal {
  using Signal::Signal;
  std::vector<StatusUpdateDto> updates;
};
// Never throws: an event it cannot read to the end gives the updates read so far.
std::shared_ptr<Signal> decodeStatusUpdatesTimedOutSignal(SignalType type, std::string_view signalText);

// The profile a backup restored.
struct BackedUpProfileDto {
  std::string displayName;
  ImagePair images;
};

// backedup.profile
struct BackedUpProfileSignal : Signal {
  using Signal::Signal;
  BackedUpProfileDto backedUpProfile;
};
std::shared_ptr<Signal> decodeBackedUpProfileSignal(SignalType type, std::string_view signalText);

// backedup.settings
struct BackedUpSettingsSignal : Signal {
  using Signal::Signal;
  records::settings::SettingsFieldDto backedUpSettings;
};
std::shared_ptr<Signal> decodeBackedUpSettingsSignal(SignalType type, std::string_view signalText);

// backup.local.completed
struct LocalBackupCompletedSignal : Signal {
  using Signal::Signal;
  std::string fileName;
};
constexpr auto recordFields(Of<LocalBackupCompletedSignal>) {
  return table<LocalBackupCompletedSignal>("LocalBackupCompletedSignal",
                                           lenient("fileName", &LocalBackupCompletedSignal::fileName));
}
std::shared_ptr<Signal> decodeLocalBackupCompletedSignal(SignalType type, std::string_view signalText);

}  // namespace signal_records
