// The backend's signals as events of the bus: the signals manager emits each decoded
// record under "signal:" and the signal's type text, and these declarations pair
// each name that the program follows with the record its decoder builds
// (signal_table.cpp). A handler that needs no field takes the plain Signal.
#pragma once

#include "core/events/event.h"
#include "core/signals/signal.h"
#include "records/signals/blockchain_health_signal.h"
#include "records/signals/community_signals.h"
#include "records/signals/connector_signals.h"
#include "records/signals/discord_signals.h"
#include "records/signals/local_pairing_signal.h"
#include "records/signals/message_signals.h"
#include "records/signals/message_status_signals.h"
#include "records/signals/network_signals.h"
#include "records/signals/node_signals.h"
#include "records/signals/wallet_signal.h"

namespace signal_records {

// The part after the prefix is the type text letter for letter: "messages.new" gives
// "signal:messages.new". A name here is not enough for a handler to run: decodeSignalText skips a
// type the signal table does not handle, and a signal that fails to decode has no record to emit.
// The template argument has to stay the record that the type's decoder builds. With inline, the
// whole program shares one object per constant instead of one for each source file that includes
// the header.
inline constexpr Event<MessageSignal> kMessagesNewSignal{"signal:messages.new"};
inline constexpr Event<MessageDeliveredSignal> kMessageDeliveredSignal{"signal:message.delivered"};
inline constexpr Event<NotificationReplySentSignal> kNotificationReplySentSignal{"signal:notification.reply.sent"};
// Sent and expired envelopes have the same single field, ids, but in unrelated record types, so a
// handler written for one event does not fit the other. One signal can name several envelopes: go
// through the whole list, which may be empty.
inline constexpr Event<EnvelopeSentSignal> kEnvelopeSentSignal{"signal:envelope.sent"};
inline constexpr Event<EnvelopeExpiredSignal> kEnvelopeExpiredSignal{"signal:envelope.expired"};
inline constexpr Event<::Signal> kLocalMessageBackupDoneSignal{"signal:local.message.backup.done"};
inline constexpr Event<CommunitySignal> kCommunityFoundSignal{"signal:community.found"};
inline constexpr Event<CuratedCommunitiesSignal> kCuratedCommunitiesUpdateSignal{"signal:curated.communities.update"};
// This record type serves the next event as well, so the name a handler follows, not the record's
// C++ type, tells the importing of messages from the end of a download.
inline constexpr Event<HistoryArchivesSignal> kImportingHistoryArchiveMessagesSignal{
    "signal:community.importingHistoryArchiveMessages"};
inline constexpr Event<HistoryArchivesSignal> kDownloadingHistoryArchivesFinishedSignal{
    "signal:community.downloadingHistoryArchivesFinished"};
inline constexpr Event<CommunityMemberReevaluationStatusSignal> kMemberReevaluationStatusSignal{
    "signal:community.memberReevaluationStatus"};
inline constexpr Event<DiscordCategoriesAndChannelsExtractedSignal> kDiscordCategoriesAndChannelsExtractedSignal{
    "signal:community.discordCategoriesAndChannelsExtracted"};
inline constexpr Event<DiscordCommunityImportSignal> kDiscordCommunityImportFinishedSignal{
    "signal:community.discordCommunityImportFinished"};
inline constexpr Event<DiscordCommunityImportProgressSignal> kDiscordCommunityImportProgressSignal{
    "signal:community.discordCommunityImportProgress"};
inline constexpr Event<DiscordCommunityImportCancelledSignal> kDiscordCommunityImportCancelledSignal{
    "signal:community.discordCommunityImportCancelled"};
inline constexpr Event<DiscordCommunityImportCleanedUpSignal> kDiscordCommunityImportCleanedUpSignal{
    "signal:community.discordCommunityImportCleanedUp"};
inline constexpr Event<DiscordChannelImportFinishedSignal> kDiscordChannelImportFinishedSignal{
    "signal:community.discordChannelImportFinished"};
inline constexpr Event<DiscordChannelImportProgressSignal> kDiscordChannelImportProgressSignal{
    "signal:community.discordChannelImportProgress"};
inline constexpr Event<DiscordChannelImportCancelledSignal> kDiscordChannelImportCancelledSignal{
    "signal:community.discordChannelImportCancelled"};
inline constexpr Event<CommunityTokenTransactionStatusChangedSignal> kCommunityTokenTransactionStatusChangedSignal{
    "signal:communityToken.communityTokenTransactionStatusChanged"};
inline constexpr Event<CommunityTokenActionSignal> kCommunityTokenActionSignal{
    "signal:communityToken.communityTokenAction"};
inline constexpr Event<::Signal> kDiscoveryStartedSignal{"signal:discovery.started"};
// The record's port starts at 0, so check for 0 before building a URL from it.
inline constexpr Event<MediaServerStartedSignal> kMediaServerStartedSignal{"signal:mediaserver.started"};
inline constexpr Event<MessagingConnectionSignal> kZephelConnectionStatusChangeSignal{
    "signal:zephel.connection.status.change"};
// The one node life-cycle event declared here, though decodeNodeSignal builds the same record for
// node.ready, node.started, node.stopped and node.crashed. A missing or null event still decodes,
// to a record with an empty error and an empty account, so an empty error alone does not prove
// that an account came with the login. Settings that cannot be read arrive as defaults with just a
// warning in the log.
inline constexpr Event<NodeSignal> kNodeLoginSignal{"signal:node.login"};
inline constexpr Event<MailserverNotWorkingSignal> kMailserverNotWorkingSignal{"signal:mailserver.not.working"};
inline constexpr Event<HistoryRequestStartedSignal> kHistoryRequestStartedSignal{"signal:history.request.started"};
inline constexpr Event<HistoryRequestCompletedSignal> kHistoryRequestCompletedSignal{
    "signal:history.request.completed"};
// A null event arrives as available = false with empty texts, while a signal with no event at all
// fails to decode and reaches no handler.
inline constexpr Event<UpdateAvailableSignal> kUpdateAvailableSignal{"signal:update.available"};
inline constexpr Event<StorageStatsProgressSignal> kStorageStatsProgressSignal{"signal:storage-stats.progress"};
inline constexpr Event<StorageStatsResultSignal> kStorageStatsResultSignal{"signal:storage-stats.result"};
// The list can be partial: when the third update cannot be read, the decoder logs the error and
// the handler still gets the first two.
inline constexpr Event<StatusUpdatesTimedOutSignal> kStatusUpdatesTimedOutSignal{"signal:status.updates.timedout"};
// A missing or null event fails to decode here, unlike node.login. Either image URL may be empty,
// as each is filled only by an entry of its own type, "thumbnail" or "large".
inline constexpr Event<BackedUpProfileSignal> kBackedUpProfileSignal{"signal:backedup.profile"};
// Each signal holds one setting, not the whole set, so a handler applies them one by one. An
// absent value differs from a JSON null, which counts as a value.
inline constexpr Event<BackedUpSettingsSignal> kBackedUpSettingsSignal{"signal:backedup.settings"};
inline constexpr Event<::Signal> kDbReEncryptionStartedSignal{"signal:db.reEncryption.started"};
inline constexpr Event<::Signal> kDbReEncryptionFinishedSignal{"signal:db.reEncryption.finished"};
inline constexpr Event<LocalPairingSignal> kLocalPairingSignal{"signal:localPairing"};
inline constexpr Event<BlockchainHealthChangedSignal> kNetworksBlockchainHealthChangedSignal{
    "signal:networks.blockchainHealthChanged"};
// The bare "wallet" type has a name of its own: a signal of type "wallet.suggested.routes" is
// emitted under its full name, not under this one. The events with longer names below that carry
// WalletSignal share its layout, so a handler for several of them has to follow each name.
inline constexpr Event<WalletSignal> kWalletSignal{"signal:wallet"};
inline constexpr Event<WalletSignal> kWalletRouterSendingTransactionsStartedSignal{
    "signal:wallet.router.sending-transactions-started"};
inline constexpr Event<WalletSignal> kWalletRouterSignTransactionsSignal{"signal:wallet.router.sign-transactions"};
inline constexpr Event<WalletSignal> kWalletRouterTransactionsSentSignal{"signal:wallet.router.transactions-sent"};
inline constexpr Event<WalletSignal> kWalletTransactionStatusChangedSignal{"signal:wallet.transaction.status-changed"};
inline constexpr Event<WalletSignal> kWalletSuggestedRoutesSignal{"signal:wallet.suggested.routes"};
inline constexpr Event<::Signal> kWalletTokenListsUpdatedSignal{"signal:wallet.token-lists.updated"};
inline constexpr Event<ConnectorSendRequestAccountsSignal> kConnectorSendRequestAccountsSignal{
    "signal:connector.sendRequestAccounts"};
inline constexpr Event<ConnectorSendTransactionSignal> kConnectorSendTransactionSignal{
    "signal:connector.sendTransaction"};
inline constexpr Event<ConnectorDAppPermissionGrantedSignal> kConnectorDAppPermissionGrantedSignal{
    "signal:connector.dAppPermissionGranted"};
inline constexpr Event<ConnectorDAppPermissionRevokedSignal> kConnectorDAppPermissionRevokedSignal{
    "signal:connector.dAppPermissionRevoked"};
inline constexpr Event<ConnectorSignSignal> kConnectorSignSignal{"signal:connector.Sign"};
inline constexpr Event<ConnectorDAppChainIdSwitchedSignal> kConnectorDAppChainIdSwitchedSignal{
    "signal:connector.dAppChainIdSwitched"};
inline constexpr Event<ConnectorDAppAccountChangedSignal> kConnectorDAppAccountChangedSignal{
    "signal:connector.dAppAccountChanged"};
inline constexpr Event<WalletConnectSessionProposalSignal> kConnectorWcSessionProposalSignal{
    "signal:connector.wcSessionProposal"};
inline constexpr Event<WalletConnectSessionRequestSignal> kConnectorWcSessionRequestSignal{
    "signal:connector.wcSessionRequest"};
inline constexpr Event<WalletConnectSessionDeleteSignal> kConnectorWcSessionDeleteSignal{
    "signal:connector.wcSessionDelete"};

}  // namespace signal_records
