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

std::shared_ptr<Signal> decodePlainSignal(SignalType type, std::string_view signalText) {
  signal_records::checkSignalText(signalText);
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
  // Records of message, community, Discord import, network, mailserver, connector and
  // connection signals.
  {
    using namespace signal_records;
    table.set(T::MessagesNew, decodeMessageSignal);
    table.set(T::MessageDelivered, decodeEventRecord<MessageDeliveredSignal>);
    table.set(T::NotificationReplySent, decodeNotificationReplySentSignal);
    table.set(T::StorageStatsProgress, decodeEventRecord<StorageStatsProgressSignal>);
    table.set(T::StorageStatsResult, decodeEventRecord<StorageStatsResultSignal>);
    table.set(T::CommunityFound, decodeCommunitySignal);
    table.set(T::CuratedCommunitiesUpdate, decodeEventRecord<CuratedCommunitiesSignal>);
    for (T type : {T::HistoryArchivesProtocolEnabled, T::HistoryArchivesProtocolDisabled, T::CreatingHistoryArchives,
                   T::HistoryArchivesCreated, T::NoHistoryArchivesCreated, T::HistoryArchivesSeeding,
                   T::HistoryArchivesUnseeded, T::HistoryArchiveDownloaded, T::DownloadingHistoryArchivesStarted,
                   T::DownloadingHistoryArchivesFinished, T::ImportingHistoryArchiveMessages})
      table.set(type, decodeHistoryArchivesSignal);
    table.set(T::MemberReevaluationStatus, decodeEventRecord<CommunityMemberReevaluationStatusSignal>);
    table.set(T::CommunityTokenTransactionStatusChanged, decodeEventRecord<CommunityTokenTransactionStatusChangedSignal>);
    table.set(T::CommunityTokenAction, decodeEventRecord<CommunityTokenActionSignal>);
    table.set(T::DiscordCategoriesAndChannelsExtracted, decodeDiscordCategoriesAndChannelsExtractedSignal);
    table.set(T::DiscordCommunityImportFinished, decodeEventRecord<DiscordCommunityImportSignal>);
    table.set(T::DiscordCommunityImportProgress, decodeImportProgressSignal<DiscordCommunityImportProgressSignal>);
    table.set(T::DiscordCommunityImportCancelled, decodeEventRecord<DiscordCommunityImportCancelledSignal>);
    table.set(T::DiscordCommunityImportCleanedUp, decodeEventRecord<DiscordCommunityImportCleanedUpSignal>);
    table.set(T::DiscordChannelImportFinished, decodeEventRecord<DiscordChannelImportFinishedSignal>);
    table.set(T::DiscordChannelImportProgress, decodeImportProgressSignal<DiscordChannelImportProgressSignal>);
    table.set(T::DiscordChannelImportCancelled, decodeEventRecord<DiscordChannelImportCancelledSignal>);
    table.set(T::DiscoverySummary, decodeDiscoverySummarySignal);
    table.set(T::EnvelopeSent, decodeEventRecord<EnvelopeSentSignal>);
    table.set(T::EnvelopeExpired, decodeEventRecord<EnvelopeExpiredSignal>);
    table.set(T::MailserverRequestCompleted, decodeMailserverRequestCompletedSignal);
    table.set(T::HistoryRequestStarted, decodeEventRecord<HistoryRequestStartedSignal>);
    table.set(T::MailserverAvailable, decodeEventRecord<MailserverAvailableSignal>);
    table.set(T::MediaServerStarted, decodeEventRecord<MediaServerStartedSignal>);
    table.set(T::ZephelConnectionStatusChange, decodeMessagingConnectionSignal);
    table.set(T::ConnectorSendRequestAccounts, decodeEventRecord<ConnectorSendRequestAccountsSignal>);
    table.set(T::ConnectorSendTransaction, decodeEventRecord<ConnectorSendTransactionSignal>);
    table.set(T::ConnectorDAppPermissionGranted, decodeEventRecord<ConnectorDAppPermissionGrantedSignal>);
    table.set(T::ConnectorDAppPermissionRevoked, decodeEventRecord<ConnectorDAppPermissionRevokedSignal>);
    table.set(T::ConnectorSign, decodeEventRecord<ConnectorSignSignal>);
    table.set(T::ConnectorDAppChainIdSwitched, decodeEventRecord<ConnectorDAppChainIdSwitchedSignal>);
    table.set(T::ConnectorDAppAccountChanged, decodeEventRecord<ConnectorDAppAccountChangedSignal>);
    table.set(T::ConnectorWcSessionProposal, decodeEventRecord<WalletConnectSessionProposalSignal>);
    table.set(T::ConnectorWcSessionRequest, decodeEventRecord<WalletConnectSessionRequestSignal>);
    table.set(T::ConnectorWcSessionDelete, decodeEventRecord<WalletConnectSessionDeleteSignal>);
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
  static const SignalTable table = buildDefaultTable();
  return table;
}
