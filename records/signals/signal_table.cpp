/*
 * Builds the table that leads from a signal type to the function that decodes it.
 * defaultSignalTable has it built on the first call and hands out the same table from then on.
 * Records read from the event alone go in through setEventRecord, which stores two decoders: one
 * for the whole text and one that goes on after the type member. The other entries store the
 * whole-text decoder only, so decoderAfterType gives null for them. A type that no entry names
 * keeps a null decoder and is not handled.
 */
#include "records/signals/signal_table.h"

#include "records/signals/community_signals.h"
#include "records/signals/blockchain_health_signal.h"
#include "records/signals/connector_signals.h"
#include "records/signals/discord_signals.h"
#include "records/signals/local_pairing_signal.h"
#include "records/signals/message_signals.h"
#include "records/signals/message_status_signals.h"
#include "records/signals/network_signals.h"
#include "records/signals/node_signals.h"
#include "records/signals/signal_reading.h"
#include "records/signals/wallet_signal.h"

// The check comes first, so text that is not JSON throws and gives no record. The event may be
// absent here: {"type":"x"} passes, where decodeEventRecord would fail with "key not found:
// event".
std::shared_ptr<Signal> decodePlainSignal(SignalType type, std::string_view signalText) {
  signal_records::checkSignalText(signalText);
  return std::make_shared<Signal>(type);
}

namespace {

// A record read from the event alone: its decoder, and the same going on after the type.
template <class R>
void setEventRecord(SignalTable& table, SignalType type) {
  // The order matters: set clears the type's slot for the form after the type, so calling
  // setAfterType first would lose that form. Both run decodeEventRecordFrom, this one with a
  // typeEnd of 0.
  table.set(type, signal_records::decodeEventRecord<R>);
  table.setAfterType(type, signal_records::decodeEventRecordAfterType<R>);
}

SignalTable buildDefaultTable() {
  // A later set for the same type replaces the earlier one silently, so a new entry must name a
  // type that has none yet. Unknown gets a decoder too, so handles is true for it.
  SignalTable table;
  using T = SignalType;
  // Emitted as plain Signal records: nothing of the event is read.
  for (T type : {T::DiscoveryStarted, T::DiscoveryStopped, T::SubscriptionsData, T::SubscriptionsError,
                 T::DbReEncryptionStarted, T::DbReEncryptionFinished, T::LocalMessageBackupDone, T::Unknown})
    table.set(type, decodePlainSignal);
  // Records of their own without fields.
  table.set(T::MailserverRequestExpired, decodeFieldlessSignal<MailserverRequestExpiredSignal>);
  // The record is built from the type alone, so its class needs a constructor that takes a
  // SignalType.
  table.set(T::HistoryRequestCompleted, decodeFieldlessSignal<HistoryRequestCompletedSignal>);
  table.set(T::MailserverNotWorking, decodeFieldlessSignal<MailserverNotWorkingSignal>);
  // Records of message, community, Discord import, network, mailserver, connector and
  // connection signals.
  {
    using namespace signal_records;
    table.set(T::MessagesNew, decodeMessageSignal);
    // An event that is not an object, such as 5, leaves the record's fields at their defaults,
    // unless the record has a required key: then decoding fails and names the first one.
    setEventRecord<MessageDeliveredSignal>(table, T::MessageDelivered);
    table.set(T::NotificationReplySent, decodeNotificationReplySentSignal);
    setEventRecord<StorageStatsProgressSignal>(table, T::StorageStatsProgress);
    setEventRecord<StorageStatsResultSignal>(table, T::StorageStatsResult);
    table.set(T::CommunityFound, decodeCommunitySignal);
    setEventRecord<CuratedCommunitiesSignal>(table, T::CuratedCommunitiesUpdate);
    // One decoder serves these eleven types; it gets the type with each call.
    for (T type : {T::HistoryArchivesProtocolEnabled, T::HistoryArchivesProtocolDisabled, T::CreatingHistoryArchives,
                   T::HistoryArchivesCreated, T::NoHistoryArchivesCreated, T::HistoryArchivesSeeding,
                   T::HistoryArchivesUnseeded, T::HistoryArchiveDownloaded, T::DownloadingHistoryArchivesStarted,
                   T::DownloadingHistoryArchivesFinished, T::ImportingHistoryArchiveMessages})
      table.set(type, decodeHistoryArchivesSignal);
    setEventRecord<CommunityMemberReevaluationStatusSignal>(table, T::MemberReevaluationStatus);
    setEventRecord<CommunityTokenTransactionStatusChangedSignal>(table, T::CommunityTokenTransactionStatusChanged);
    setEventRecord<CommunityTokenActionSignal>(table, T::CommunityTokenAction);
    table.set(T::DiscordCategoriesAndChannelsExtracted, decodeDiscordCategoriesAndChannelsExtractedSignal);
    setEventRecord<DiscordCommunityImportSignal>(table, T::DiscordCommunityImportFinished);
    // Each record type makes a separate function of the template, so the two progress types do not
    // share a decoder.
    table.set(T::DiscordCommunityImportProgress, decodeImportProgressSignal<DiscordCommunityImportProgressSignal>);
    setEventRecord<DiscordCommunityImportCancelledSignal>(table, T::DiscordCommunityImportCancelled);
    setEventRecord<DiscordCommunityImportCleanedUpSignal>(table, T::DiscordCommunityImportCleanedUp);
    setEventRecord<DiscordChannelImportFinishedSignal>(table, T::DiscordChannelImportFinished);
    table.set(T::DiscordChannelImportProgress, decodeImportProgressSignal<DiscordChannelImportProgressSignal>);
    setEventRecord<DiscordChannelImportCancelledSignal>(table, T::DiscordChannelImportCancelled);
    table.set(T::DiscoverySummary, decodeDiscoverySummarySignal);
    setEventRecord<EnvelopeSentSignal>(table, T::EnvelopeSent);
    setEventRecord<EnvelopeExpiredSignal>(table, T::EnvelopeExpired);
    table.set(T::MailserverRequestCompleted, decodeMailserverRequestCompletedSignal);
    setEventRecord<HistoryRequestStartedSignal>(table, T::HistoryRequestStarted);
    setEventRecord<MailserverAvailableSignal>(table, T::MailserverAvailable);
    setEventRecord<MediaServerStartedSignal>(table, T::MediaServerStarted);
    table.set(T::ZephelConnectionStatusChange, decodeMessagingConnectionSignal);
    // The compiler does not check that a record belongs to its type: every decoder has the same
    // signature, so two swapped entries would still build and each type would give the other's
    // record.
    setEventRecord<ConnectorSendRequestAccountsSignal>(table, T::ConnectorSendRequestAccounts);
    setEventRecord<ConnectorSendTransactionSignal>(table, T::ConnectorSendTransaction);
    setEventRecord<ConnectorDAppPermissionGrantedSignal>(table, T::ConnectorDAppPermissionGranted);
    setEventRecord<ConnectorDAppPermissionRevokedSignal>(table, T::ConnectorDAppPermissionRevoked);
    setEventRecord<ConnectorSignSignal>(table, T::ConnectorSign);
    setEventRecord<ConnectorDAppChainIdSwitchedSignal>(table, T::ConnectorDAppChainIdSwitched);
    setEventRecord<ConnectorDAppAccountChangedSignal>(table, T::ConnectorDAppAccountChanged);
    setEventRecord<WalletConnectSessionProposalSignal>(table, T::ConnectorWcSessionProposal);
    setEventRecord<WalletConnectSessionRequestSignal>(table, T::ConnectorWcSessionRequest);
    setEventRecord<WalletConnectSessionDeleteSignal>(table, T::ConnectorWcSessionDelete);
  }
  // Node, filter, update, status, backup and local pairing records.
  {
    using namespace signal_records;
    table.set(T::NodeReady, decodeNodeSignal);
    table.set(T::NodeCrashed, decodeNodeSignal);
    table.set(T::NodeStarted, decodeNodeSignal);
    table.set(T::NodeStopped, decodeNodeSignal);
    table.set(T::NodeLogin, decodeNodeSignal);
    table.set(T::WhisperFilterAdded, decodeWhisperFilterSignal);
    table.set(T::UpdateAvailable, decodeUpdateAvailableSignal);
    table.set(T::StatusUpdatesTimedOut, decodeStatusUpdatesTimedOutSignal);
    table.set(T::BackedUpProfile, decodeBackedUpProfileSignal);
    table.set(T::BackedUpSettings, decodeBackedUpSettingsSignal);
    table.set(T::LocalBackupCompleted, decodeLocalBackupCompletedSignal);
    table.set(T::LocalPairing, decodeLocalPairingSignal);
    table.set(T::NetworksBlockchainHealthChanged, decodeBlockchainHealthChangedSignal);
    // The eight wallet types share a decoder but have a slot each, so removing one leaves the
    // others handled.
    table.set(T::Wallet, decodeWalletSignal);
    table.set(T::WalletSignTransactions, decodeWalletSignal);
    table.set(T::WalletRouterSendingTransactionsStarted, decodeWalletSignal);
    table.set(T::WalletRouterSignTransactions, decodeWalletSignal);
    table.set(T::WalletRouterTransactionsSent, decodeWalletSignal);
    table.set(T::WalletTransactionStatusChanged, decodeWalletSignal);
    table.set(T::WalletSuggestedRoutes, decodeWalletSignal);
    table.set(T::WalletTokenListsUpdated, decodeWalletSignal);
  }
  return table;
}

}  // namespace

const SignalTable& defaultSignalTable() {
  // A local static is initialised once, even when several threads make the first call together,
  // and the reference stays good until the program's static objects are destroyed. The table is
  // const, so a caller that wants other decoders has to copy it and use set or remove on the copy.
  static const SignalTable table = buildDefaultTable();
  return table;
}
