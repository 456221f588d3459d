#include "core/signals/signal_table.h"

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
  return table;
}

}  // namespace

const SignalTable& defaultSignalTable() {
  static const SignalTable table = buildDefaultTable();
  return table;
}
