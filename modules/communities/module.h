// The communities portal's module: it makes the portal's view and models, publishes
// the view to QML as "communitiesModule", keeps the user's communities and the curated
// directory in its models from the community service's events, and runs what the
// view's slots ask: the permission checks for addresses chosen to share, the signing
// of those addresses keypair by keypair before a request to join (or an edit of the
// shared addresses) goes out, and the fetch of a community the client does not hold
// yet, which ends as completed, failed, timed out or cancelled.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class EventEmitter;
class EventSubscriptions;
class ThreadPool;
namespace chat {
class Service;
}
namespace community {
class Service;
}
namespace community_tokens {
class Service;
struct CommunityTokenDto;
}
namespace network {
class Service;
}
namespace transaction {
class Service;
}
namespace token {
class Service;
}
namespace communities::tokens {
class Module;
}
namespace main_module {
class AccessInterface;
}
namespace records::communities {
struct CommunityDto;
struct CommunityTokensMetadataDto;
struct CheckPermissionsToJoinResponseArgs;
struct CommunityMemberRevealedAccountsArgs;
struct DiscordCategoriesAndChannelsArgs;
struct DiscordProgressFields;
struct CheckPermissionsResult;
}
namespace records::chat {
struct CheckAllChannelsPermissionsResponseArgs;
}
namespace bridge {
struct SectionItem;
struct TokenListItem;
struct TokenPermissionItem;
}

namespace communities {

class View;
class JoinRequestsView;
class WalletAccountsView;
struct TokenRowCache;

// One request the backend composed for a shared address, and its signature once given.
struct AddressSigningEntry {
  QString keyUid;
  QString address;
  QString path;
  bool isAirdropAddress = false;
  QString messageToSign;
  QString signature;
};

// A prepared request to join (action 1) or edit of the shared addresses (action 2).
struct JoinEditCommunityData {
  QString communityId;
  QString permissionCheckCommunityId;
  QString revealedAccountsCommunityId;
  QString ensName;
  // Keyed by the request's address as the backend wrote it; insertion order kept.
  std::vector<AddressSigningEntry> signingEntries;
  std::uint8_t action = 0;

  AddressSigningEntry* entry(const QString& address);
};

// The community a link named that the client is fetching to open.
struct PendingCommunityFetch {
  QString communityId;
  QString channelUuid;
  QString previousSectionId;
  qlonglong requestId = 0;
  bool active = false;
};

// One signing request of the backend: the message and the address it is for.
struct SignParamsDto {
  std::string data;
  std::string account;
  std::string password;
};

// The requests of a request-generation reply's array, in order; a value that is not
// an object, or a member that is no text, leaves texts empty.
std::vector<SignParamsDto> mapJsonToSignParams(std::string_view arrayJson);

class Module {
 public:
  struct Services {
    std::shared_ptr<community::Service> community;
    std::shared_ptr<chat::Service> chat;
    std::shared_ptr<ThreadPool> threadpool;
    // The child module of community tokens works with these.
    std::shared_ptr<community_tokens::Service> communityTokens = {};
    std::shared_ptr<network::Service> network = {};
    std::shared_ptr<transaction::Service> transaction = {};
    // The wallet's token groups, for the portal's token list.
    std::shared_ptr<token::Service> token = {};
  };

  Module(std::shared_ptr<EventEmitter> events, main_module::AccessInterface& mainModule, Services services);
  ~Module();
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;

  // Publishes the view, follows the community service and lists what it holds, then
  // tells the main module that the portal is loaded.
  void load();
  bool isLoaded() const { return m_moduleLoaded; }
  // The portal is shown: the curated directory is read until an answer has come.
  void onActivated();
  View& view() { return *m_view; }
  // The accounts the join dialog and the token page offer (QML: communityWalletAccounts).
  WalletAccountsView& walletAccountsView() { return *m_walletAccountsView; }
  // The communities where the user's own request waits (QML: communityJoinRequests).
  JoinRequestsView& joinRequestsView() { return *m_joinRequestsView; }
  // The community tokens module, loaded with this one.
  tokens::Module& tokensModule() { return *m_tokensModule; }
  community::Service* communityService() const { return m_services.community.get(); }
  const JoinEditCommunityData& joinEditCommunityData() const { return m_joinEditData; }
  const PendingCommunityFetch& pendingCommunityFetch() const { return m_pendingFetch; }

  // --- what the view's slots ask (module.cpp) ---
  std::string spectateCommunity(const QString& communityId);
  void navigateToCommunity(const QString& communityId);
  bool isUserMemberOfCommunity(const QString& communityId) const;
  bool isMyCommunityRequestPending(const QString& communityId) const;
  void cancelRequestToJoinCommunity(const QString& communityId);
  void requestCommunityInfo(const QString& communityId, bool importing);
  void createCommunity(const QString& name, const QString& description, const QString& introMessage,
                       const QString& outroMessage, qlonglong access, const QString& color, const QString& tags,
                       const QString& imagePath, qlonglong aX, qlonglong aY, qlonglong bX, qlonglong bY,
                       bool historyArchiveSupportEnabled, bool pinMessageAllMembersEnabled,
                       const QString& bannerJson);
  // The fetch of a community to open (module_fetch.cpp).
  void startPendingCommunityFetch(const QString& communityId, const QString& channelUuid);
  void cancelPendingCommunityFetch() { stopPendingFetch(false); }
  void timeoutPendingCommunityFetch() { stopPendingFetch(true); }

  // --- permissions and signing (module_joining.cpp) ---
  void prepareTokenModelForCommunity(const QString& communityId);
  void prepareTokenModelForCommunityChat(const QString& communityId, const QString& chatId);
  void checkPermissions(const QString& communityId, const std::vector<std::string>& addresses);
  bool checkingPermissionToJoinInProgress() const { return m_checkingPermissionToJoinInProgress; }
  void prepareKeypairsForSigning(const QString& communityId, const QString& ensName, const QString& addresses,
                                 const QString& airdropAddress, bool editMode);
  void signSharedAddressesForKeypair(const QString& keyUid);
  void onSigningResult(const QString& signature, const QString& address);
  void joinCommunityOrEditSharedAddresses();
  void cleanJoinEditCommunityData();
  void communityAccessFailed(const QString& communityId, const QString& error);
  // The wallet's accounts (address, name, key UID), chat accounts left out.
  // The ids of the communities where the user's own request to join waits, sorted.
  QStringList myPendingRequests() const;
  QString walletAccountsJson() const;

  // --- the portal's token lists (module_tokens.cpp) ---
  // Sets the loading flag and asks the token service for every token group.
  void loadTokenList();

 private:
  void subscribe();
  void fillFromService();
  bridge::SectionItem sectionItemOf(const records::communities::CommunityDto& community) const;
  void viewDidLoad();
  void communityAdded(const records::communities::CommunityDto& community);
  void communityEdited(const records::communities::CommunityDto& community);
  void addOrUpdateCommunity(const records::communities::CommunityDto& community);
  void addOrUpdateCurated(const records::communities::CommunityDto& community, bool keepFeatured);
  void stopPendingFetch(bool timedOut);
  void restorePreviousSection(const QString& previousSectionId);
  void onCommunityDataImported(const QString& communityId);
  void onCommunityInfoRequestFailed(const QString& communityId, const QString& errorMsg);
  void onCheckPermissionsToJoinResponse(const records::communities::CheckPermissionsToJoinResponseArgs& args);
  void onCheckAllChannelsPermissionsResponse(const records::chat::CheckAllChannelsPermissionsResponseArgs& args);
  void updateTokenPermissionModel(const QString& communityId,
                                  const std::map<std::string, records::communities::CheckPermissionsResult>& permissions);
  void onCommunityMemberRevealedAccountsLoaded(const records::communities::CommunityMemberRevealedAccountsArgs& args);
  void setCheckingPermissionToJoin(bool inProgress);
  void settleCheckingPermissions();
  void subscribeJoining(EventSubscriptions& on);
  // The Discord import's events (module_discord.cpp).
  void subscribeDiscord(EventSubscriptions& on);
  void onDiscordCategoriesAndChannelsExtracted(const records::communities::DiscordCategoriesAndChannelsArgs& args);
  // A progress record's tasks, then (after the caller's names) its counts and end.
  void applyDiscordProgress(const records::communities::DiscordProgressFields& progress);
  void finishDiscordProgress(const records::communities::DiscordProgressFields& progress);
  // The token lists: community tokens from the communities' metadata, the wallet's
  // tokens from the token groups on the current chains (module_tokens.cpp).
  void subscribeTokenLists(EventSubscriptions& on);
  void addCommunityTokensToLists(const std::vector<const records::communities::CommunityDto*>& communities);
  void onCommunityTokenMetadataAdded(const QString& communityId,
                                     const records::communities::CommunityTokensMetadataDto& tokenMetadata);
  void buildTokenList();
  void onAllTokenGroupsLoaded();
  // The community tokens service's tokens of one community, in its list's order.
  std::vector<community_tokens::CommunityTokenDto> getCommunityTokens(const QString& communityId) const;
  void updatePermissionModel(const QString& communityId, const QString& chatId, bool chatOnly);
  // The community's token permissions with the channels they name; with a chat, only
  // those that name it.
  std::vector<bridge::TokenPermissionItem> permissionItemsOf(const records::communities::CommunityDto& community,
                                                             const std::string* chatId) const;
  std::vector<SignParamsDto> generateRequestsForSigning(bool edit, const QString& communityId,
                                                        const std::vector<std::string>& addresses);
  QString userPublicKey() const;

  std::shared_ptr<EventEmitter> m_events;
  main_module::AccessInterface& m_mainModule;
  Services m_services;
  std::unique_ptr<View> m_view;
  QVariant m_viewVariant;
  std::unique_ptr<WalletAccountsView> m_walletAccountsView;
  std::unique_ptr<JoinRequestsView> m_joinRequestsView;
  std::unique_ptr<EventSubscriptions> m_subscriptions;
  std::unique_ptr<tokens::Module> m_tokensModule;
  JoinEditCommunityData m_joinEditData;
  bool m_checkingPermissionToJoinInProgress = false;
  bool m_checkingAllChannelsPermissionsInProgress = false;
  // The numbers the services gave the two checks of the latest checkPermissions (0: none
  // yet); only the answers and failures that carry them count.
  std::int64_t m_joinCheckNumber = 0;
  std::int64_t m_channelsCheckNumber = 0;
  PendingCommunityFetch m_pendingFetch;
  qlonglong m_fetchRequestCounter = 0;
  bool m_moduleLoaded = false;
  // The directory has been answered, or its read failed: it is not asked again.
  bool m_curatedCommunitiesFetched = false;
  // The wallet rows of the last token list build, by the group or token they came from.
  std::shared_ptr<TokenRowCache> m_tokenRowCache;
};

}  // namespace communities
