#include "core/signals/signal_table.h"

#include "records/signals/local_pairing_signal.h"
#include "records/signals/node_signals.h"

std::shared_ptr<Signal> decodePlainSignal(SignalType type, std::string_view) {
  return std::make_shared<Signal>(type);
}

namespace {

SignalTable buildDefaultTable() {
  SignalTable table;
  using T = SignalType;
  // Emitted as plain Signal records: nothing of the event is read.
  for (T type : {T::DiscoveryStarted, T::DiscoveryStopped, T::SubscriptionsData, T::SubscriptionsError,
                 T::DbReEncryptionStarted, T::DbReEncryptionFinished, T::LocalMessageBackupDone, T::Unknown})
    table.set(type, decodePlainSignal);
  // Records of their own without fields.
  table.set(T::MailserverRequestExpired, decodeFieldlessSignal<MailserverRequestExpiredSignal>);
  table.set(T::HistoryRequestCompleted, decodeFieldlessSignal<HistoryRequestCompletedSignal>);
  table.set(T::MailserverNotWorking, decodeFieldlessSignal<MailserverNotWorkingSignal>);
  // Node, filter, update, status, backup and local pairing records.
  {
    namespace sr = records::signal_records;
    table.set(T::NodeCrashed, sr::decodeNodeSignal);
    table.set(T::NodeStarted, sr::decodeNodeSignal);
    table.set(T::NodeStopped, sr::decodeNodeSignal);
    table.set(T::NodeLogin, sr::decodeNodeSignal);
    table.set(T::WhisperFilterAdded, sr::decodeWhisperFilterSignal);
    table.set(T::UpdateAvailable, sr::decodeUpdateAvailableSignal);
    table.set(T::StatusUpdatesTimedOut, sr::decodeStatusUpdatesTimedOutSignal);
    table.set(T::BackedUpProfile, sr::decodeBackedUpProfileSignal);
    table.set(T::BackedUpSettings, sr::decodeBackedUpSettingsSignal);
    table.set(T::LocalBackupCompleted, sr::decodeLocalBackupCompletedSignal);
    table.set(T::LocalPairing, sr::decodeLocalPairingSignal);
  }
  return table;
}

}  // namespace

const SignalTable& defaultSignalTable() {
  static const SignalTable table = buildDefaultTable();
  return table;
}
