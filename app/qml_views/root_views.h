// The objects the program hands its window, typed: the modules publish each under its
// name in the engine's root context as it loads (global::setContextProperty), and the
// window (main.qml) is handed one RootViews over that context as a required property.
// Each property reads its object when QML asks for it and signals when the module
// publishes it again, so that a page finds its view through a typed property that the
// linter checks, never through a global looked up by name. A name nothing published
// reads null. QML never makes one.
#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQml/qqml.h>

#include "app/startup/single_instance.h"
#include "modules/activity_center/view.h"
#include "modules/browser_section/bookmarks/view.h"
#include "modules/browser_section/current_account/view.h"
#include "modules/browser_section/dapps/view.h"
#include "modules/browser_section/provider/provider.h"
#include "modules/browser_section/view.h"
#include "modules/communities/join_requests_view.h"
#include "modules/communities/tokens/view.h"
#include "modules/communities/view.h"
#include "modules/communities/wallet_accounts_view.h"
#include "modules/gifs/view.h"
#include "modules/main_module/view.h"
#include "modules/market/view.h"
#include "modules/network_connection/view.h"
#include "modules/onboarding/view.h"
#include "modules/profile_section/about/view.h"
#include "modules/profile_section/view.h"
#include "modules/quillet_channel/view.h"
#include "modules/shared_urls/view.h"
#include "modules/stickers/view.h"
#include "modules/wallet_section/accounts/view.h"
#include "modules/wallet_section/all_tokens/view.h"
#include "modules/wallet_section/assets_list/view.h"
#include "modules/wallet_section/buy_sell/view.h"
#include "modules/wallet_section/collectibles/view.h"
#include "modules/wallet_section/followed_addresses/view.h"
#include "modules/wallet_section/overview/view.h"
#include "modules/wallet_section/send/send_view.h"
#include "modules/wallet_section/send_new/view.h"
#include "modules/wallet_section/view.h"
#include "qml_bridge/wallet_networks_view.h"
#include "qml_bridge/wallet_saved_addresses_view.h"
#include "qml_bridge/wallet_token_selector_view.h"
#include "services/global/appearance_settings.h"
#include "services/global/local_account_settings.h"
#include "services/global/local_app_settings.h"
#include "services/global/qml_engine.h"
#include "services/global/user_profile.h"
#include "services/global/utils.h"
#include "services/keychain_credential/kept_logins.h"
#include "services/settings/service.h"

namespace qml_views {

// A typed front over the root context that stores no view itself. A read goes from the property to
// its getter, on to object(), which looks up the context property of that name and casts it. A
// change comes the other way: the observer calls published(), which finds the property by name and
// emits its notify signal, and bindings then read again. For a new entry the Q_PROPERTY name, the
// string in the getter and the published name must be identical.
class RootViews : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("the program hands it to the window")
  Q_PROPERTY(onboarding::View* onboardingModule READ onboardingModule NOTIFY onboardingModuleChanged FINAL)
  Q_PROPERTY(main_module::View* mainModule READ mainModule NOTIFY mainModuleChanged FINAL)
  Q_PROPERTY(global::UserProfile* userProfile READ userProfile NOTIFY userProfileChanged FINAL)
  Q_PROPERTY(quillet_channel::View* quilletChannelModule READ quilletChannelModule NOTIFY quilletChannelModuleChanged FINAL)
  Q_PROPERTY(global::LocalAppSettings* localAppSettings READ localAppSettings NOTIFY localAppSettingsChanged FINAL)
  Q_PROPERTY(global::AppearanceSettings* appearanceSettings READ appearanceSettings NOTIFY appearanceSettingsChanged FINAL)
  Q_PROPERTY(SingleInstance* singleInstance READ singleInstance NOTIFY singleInstanceChanged FINAL)
  Q_PROPERTY(settings::Service* appSettings READ appSettings NOTIFY appSettingsChanged FINAL)
  Q_PROPERTY(global::LocalAccountSettings* localAccountSettings READ localAccountSettings NOTIFY localAccountSettingsChanged FINAL)
  Q_PROPERTY(keychain_credential::KeptLogins* systemKeychain READ systemKeychain NOTIFY systemKeychainChanged FINAL)
  Q_PROPERTY(global::Utils* globalUtils READ globalUtils NOTIFY globalUtilsChanged FINAL)
  Q_PROPERTY(profile_section::View* profileSectionModule READ profileSectionModule NOTIFY profileSectionModuleChanged FINAL)
  Q_PROPERTY(profile_section::about::View* aboutModule READ aboutModule NOTIFY aboutModuleChanged FINAL)
  Q_PROPERTY(activity_center::View* activityCenterModule READ activityCenterModule NOTIFY activityCenterModuleChanged FINAL)
  Q_PROPERTY(stickers_module::View* stickersModule READ stickersModule NOTIFY stickersModuleChanged FINAL)
  Q_PROPERTY(communities::View* communitiesModule READ communitiesModule NOTIFY communitiesModuleChanged FINAL)
  Q_PROPERTY(communities::tokens::View* communityTokensModule READ communityTokensModule NOTIFY communityTokensModuleChanged FINAL)
  Q_PROPERTY(communities::JoinRequestsView* communityJoinRequests READ communityJoinRequests NOTIFY communityJoinRequestsChanged FINAL)
  Q_PROPERTY(communities::WalletAccountsView* communityWalletAccounts READ communityWalletAccounts NOTIFY communityWalletAccountsChanged FINAL)
  Q_PROPERTY(network_connection_module::View* networkConnectionModule READ networkConnectionModule NOTIFY networkConnectionModuleChanged FINAL)
  Q_PROPERTY(gifs::View* gifsModule READ gifsModule NOTIFY gifsModuleChanged FINAL)
  Q_PROPERTY(shared_urls_module::View* sharedUrlsModule READ sharedUrlsModule NOTIFY sharedUrlsModuleChanged FINAL)
  Q_PROPERTY(market_module::View* marketSection READ marketSection NOTIFY marketSectionChanged FINAL)
  Q_PROPERTY(browser_section::View* browserSection READ browserSection NOTIFY browserSectionChanged FINAL)
  Q_PROPERTY(browser_section::bookmarks::View* bookmarkModule READ bookmarkModule NOTIFY bookmarkModuleChanged FINAL)
  Q_PROPERTY(browser_section::dapps::View* dappPermissionsModule READ dappPermissionsModule NOTIFY dappPermissionsModuleChanged FINAL)
  Q_PROPERTY(browser_section::current_account::View* browserSectionCurrentAccount READ browserSectionCurrentAccount NOTIFY browserSectionCurrentAccountChanged FINAL)
  Q_PROPERTY(browser_section::provider::Provider* dappProvider READ dappProvider NOTIFY dappProviderChanged FINAL)
  Q_PROPERTY(wallet_section::View* walletSection READ walletSection NOTIFY walletSectionChanged FINAL)
  Q_PROPERTY(wallet_overview::View* walletSectionOverview READ walletSectionOverview NOTIFY walletSectionOverviewChanged FINAL)
  Q_PROPERTY(wallet_section::accounts::View* walletSectionAccounts READ walletSectionAccounts NOTIFY walletSectionAccountsChanged FINAL)
  Q_PROPERTY(wallet_section::assets_list::View* walletSectionAssetsView READ walletSectionAssetsView NOTIFY walletSectionAssetsViewChanged FINAL)
  Q_PROPERTY(wallet_collectibles::View* walletSectionAllCollectibles READ walletSectionAllCollectibles NOTIFY walletSectionAllCollectiblesChanged FINAL)
  Q_PROPERTY(wallet_followed_addresses::View* walletSectionFollowingAddresses READ walletSectionFollowingAddresses NOTIFY walletSectionFollowingAddressesChanged FINAL)
  Q_PROPERTY(wallet_buy_sell::View* walletSectionBuySellCrypto READ walletSectionBuySellCrypto NOTIFY walletSectionBuySellCryptoChanged FINAL)
  Q_PROPERTY(all_tokens::View* walletSectionAllTokens READ walletSectionAllTokens NOTIFY walletSectionAllTokensChanged FINAL)
  Q_PROPERTY(send::View* walletSectionSend READ walletSectionSend NOTIFY walletSectionSendChanged FINAL)
  Q_PROPERTY(bridge::WalletNetworksView* networksModule READ networksModule NOTIFY networksModuleChanged FINAL)
  Q_PROPERTY(bridge::WalletSavedAddressesView* walletSectionSavedAddresses READ walletSectionSavedAddresses NOTIFY walletSectionSavedAddressesChanged FINAL)
  Q_PROPERTY(wallet_send_new::View* walletSectionSendNew READ walletSectionSendNew NOTIFY walletSectionSendNewChanged FINAL)
  Q_PROPERTY(bridge::token_selector::View* walletSectionTokenSelector READ walletSectionTokenSelector NOTIFY walletSectionTokenSelectorChanged FINAL)
  // Whether the web pages of the browser may load (the tests' engines run without them).
  Q_PROPERTY(bool webPagesCanOpen READ webPagesCanOpen NOTIFY webPagesCanOpenChanged FINAL)

 public:
  // Over the engine's root context. The process's engine tells it what the modules publish
  // (observe); a test's own engine, whose context the test fills before it loads, needs not.
  explicit RootViews(QQmlEngine& engine, bool observe = false, QObject* parent = nullptr)
      : QObject(parent), m_context(engine.rootContext()) {
    // A later engine's views replace the observer; one that outlives these views does nothing.
    if (observe)
      global::setContextPropertyObserver([self = QPointer<RootViews>(this)](const char* name) {
        // Nothing in this class unregisters the observer, so it can be called after the views are
        // gone. The QPointer is null by then; a captured plain this would dangle.
        if (self) self->published(name);
      });
  }
  // Repeats for this class what QObject already imposes: connections and the observer's pointer
  // refer to this one object, and a copy would have neither.
  RootViews(const RootViews&) = delete;
  RootViews& operator=(const RootViews&) = delete;

  // The object getters from here on look their name up afresh at each call and cache nothing, so
  // an object published later is found at the next read. onboardingModule() asks the context for
  // "onboardingModule"; if that is unset, the invalid variant yields a null QObject pointer and
  // the cast keeps it null. A misspelt string still compiles and reads null as well.
  onboarding::View* onboardingModule() const { return object<onboarding::View>("onboardingModule"); }
  main_module::View* mainModule() const { return object<main_module::View>("mainModule"); }
  // Not a module's view, yet fetched the same way: object() only needs a class derived from
  // QObject.
  global::UserProfile* userProfile() const { return object<global::UserProfile>("userProfile"); }
  quillet_channel::View* quilletChannelModule() const { return object<quillet_channel::View>("quilletChannelModule"); }
  global::LocalAppSettings* localAppSettings() const { return object<global::LocalAppSettings>("localAppSettings"); }
  global::AppearanceSettings* appearanceSettings() const { return object<global::AppearanceSettings>("appearanceSettings"); }
  // The cast goes by the C++ class, so the different QML type name of SingleInstance has no effect
  // here.
  SingleInstance* singleInstance() const { return object<SingleInstance>("singleInstance"); }
  // Gives settings::Service, a different class from the one behind localAppSettings. The compiler
  // does not notice if the two strings are mixed up, because the type is checked only at run time.
  settings::Service* appSettings() const { return object<settings::Service>("appSettings"); }
  global::LocalAccountSettings* localAccountSettings() const { return object<global::LocalAccountSettings>("localAccountSettings"); }
  // The property name and the class name have nothing in common here; the lookup follows the
  // property name.
  keychain_credential::KeptLogins* systemKeychain() const { return object<keychain_credential::KeptLogins>("systemKeychain"); }
  global::Utils* globalUtils() const { return object<global::Utils>("globalUtils"); }
  profile_section::View* profileSectionModule() const { return object<profile_section::View>("profileSectionModule"); }
  // Has its own entry in the context and is not reached through the profile section's view, so
  // either of the two can be null while the other is there.
  profile_section::about::View* aboutModule() const { return object<profile_section::about::View>("aboutModule"); }
  activity_center::View* activityCenterModule() const { return object<activity_center::View>("activityCenterModule"); }
  stickers_module::View* stickersModule() const { return object<stickers_module::View>("stickersModule"); }
  communities::View* communitiesModule() const { return object<communities::View>("communitiesModule"); }
  // The tokens, join requests and wallet accounts views are separate entries beside
  // communitiesModule, and publishing one of them does not signal the others.
  communities::tokens::View* communityTokensModule() const { return object<communities::tokens::View>("communityTokensModule"); }
  communities::JoinRequestsView* communityJoinRequests() const { return object<communities::JoinRequestsView>("communityJoinRequests"); }
  communities::WalletAccountsView* communityWalletAccounts() const { return object<communities::WalletAccountsView>("communityWalletAccounts"); }
  network_connection_module::View* networkConnectionModule() const { return object<network_connection_module::View>("networkConnectionModule"); }
  gifs::View* gifsModule() const { return object<gifs::View>("gifsModule"); }
  shared_urls_module::View* sharedUrlsModule() const { return object<shared_urls_module::View>("sharedUrlsModule"); }
  // The market and browser entries end in Section where most names above end in Module. The string
  // has to follow the published name, not the pattern.
  market_module::View* marketSection() const { return object<market_module::View>("marketSection"); }
  browser_section::View* browserSection() const { return object<browser_section::View>("browserSection"); }
  browser_section::bookmarks::View* bookmarkModule() const { return object<browser_section::bookmarks::View>("bookmarkModule"); }
  browser_section::dapps::View* dappPermissionsModule() const { return object<browser_section::dapps::View>("dappPermissionsModule"); }
  // Shares the simple name View with the browser section's own view, but qobject_cast compares
  // meta-objects, so one is never taken for the other.
  browser_section::current_account::View* browserSectionCurrentAccount() const { return object<browser_section::current_account::View>("browserSectionCurrentAccount"); }
  browser_section::provider::Provider* dappProvider() const { return object<browser_section::provider::Provider>("dappProvider"); }
  wallet_section::View* walletSection() const { return object<wallet_section::View>("walletSection"); }
  // The published name starts with walletSection like its neighbours, although the class lives in
  // the separate namespace wallet_overview.
  wallet_overview::View* walletSectionOverview() const { return object<wallet_overview::View>("walletSectionOverview"); }
  wallet_section::accounts::View* walletSectionAccounts() const { return object<wallet_section::accounts::View>("walletSectionAccounts"); }
  wallet_section::assets_list::View* walletSectionAssetsView() const { return object<wallet_section::assets_list::View>("walletSectionAssetsView"); }
  wallet_collectibles::View* walletSectionAllCollectibles() const { return object<wallet_collectibles::View>("walletSectionAllCollectibles"); }
  // The entry says Following while the namespace says followed; the string must keep the published
  // spelling.
  wallet_followed_addresses::View* walletSectionFollowingAddresses() const { return object<wallet_followed_addresses::View>("walletSectionFollowingAddresses"); }
  wallet_buy_sell::View* walletSectionBuySellCrypto() const { return object<wallet_buy_sell::View>("walletSectionBuySellCrypto"); }
  all_tokens::View* walletSectionAllTokens() const { return object<all_tokens::View>("walletSectionAllTokens"); }
  // walletSectionSend and walletSectionSendNew are two entries with two classes. They are looked
  // up independently, so code written for one cannot take the other in its place.
  send::View* walletSectionSend() const { return object<send::View>("walletSectionSend"); }
  // Comes from the bridge namespace and carries no walletSection prefix, unlike the saved
  // addresses entry after it.
  bridge::WalletNetworksView* networksModule() const { return object<bridge::WalletNetworksView>("networksModule"); }
  bridge::WalletSavedAddressesView* walletSectionSavedAddresses() const { return object<bridge::WalletSavedAddressesView>("walletSectionSavedAddresses"); }
  wallet_send_new::View* walletSectionSendNew() const { return object<wallet_send_new::View>("walletSectionSendNew"); }
  // The last getter that returns an object. The flag after it is a plain value and cannot go
  // through object().
  bridge::token_selector::View* walletSectionTokenSelector() const { return object<bridge::token_selector::View>("walletSectionTokenSelector"); }
  // True unless somebody says otherwise: an unset property gives an invalid variant and so true, a
  // property set to false gives false, one set to true gives true. A context that is already gone
  // counts as unset and also gives true.
  bool webPagesCanOpen() const {
    const QVariant value = m_context ? m_context->contextProperty(QStringLiteral("webPagesCanOpen")) : QVariant();
    return !value.isValid() || value.toBool();
  }

  // A root context property was set: its property, if it is one of these, changed.
  void published(const char* name) {
    // The context may hold names that are not properties here; for those the index is -1 and the
    // call does nothing. published("gifsModule") finds the property and goes on to emit
    // gifsModuleChanged.
    const int index = metaObject()->indexOfProperty(name);
    if (index < 0) return;
    const QMetaProperty property = metaObject()->property(index);
    // The signals declared below take no arguments, which is why invoke needs only the object; a
    // notify signal with a parameter would not be emitted by this call. On this object's own
    // thread the signal goes out at once, from another thread it is queued.
    if (property.hasNotifySignal()) property.notifySignal().invoke(this);
  }

 signals:
  // These signals carry no value; a binding that hears one calls the getter again. In this class
  // they are emitted by name through published(), so a text search finds no direct emit. They fire
  // whenever the name is published, even with the same object, as old and new are not compared.
  void onboardingModuleChanged();
  void mainModuleChanged();
  void userProfileChanged();
  void quilletChannelModuleChanged();
  void localAppSettingsChanged();
  void appearanceSettingsChanged();
  void singleInstanceChanged();
  void appSettingsChanged();
  void localAccountSettingsChanged();
  void systemKeychainChanged();
  void globalUtilsChanged();
  void profileSectionModuleChanged();
  void aboutModuleChanged();
  void activityCenterModuleChanged();
  void stickersModuleChanged();
  void communitiesModuleChanged();
  void communityTokensModuleChanged();
  void communityJoinRequestsChanged();
  void communityWalletAccountsChanged();
  void networkConnectionModuleChanged();
  void gifsModuleChanged();
  void sharedUrlsModuleChanged();
  void marketSectionChanged();
  void browserSectionChanged();
  void bookmarkModuleChanged();
  void dappPermissionsModuleChanged();
  void browserSectionCurrentAccountChanged();
  void dappProviderChanged();
  // Speaks for the walletSection entry alone. Names are matched whole, so publishing that view
  // does not announce walletSectionOverview or the others that share the prefix.
  void walletSectionChanged();
  void walletSectionOverviewChanged();
  void walletSectionAccountsChanged();
  void walletSectionAssetsViewChanged();
  void walletSectionAllCollectiblesChanged();
  void walletSectionFollowingAddressesChanged();
  void walletSectionBuySellCryptoChanged();
  void walletSectionAllTokensChanged();
  void walletSectionSendChanged();
  void networksModuleChanged();
  void walletSectionSavedAddressesChanged();
  void walletSectionSendNewChanged();
  void walletSectionTokenSelectorChanged();
  // Reaches QML the same way although the property is a bool, because published() looks at the
  // name and never at the value.
  void webPagesCanOpenChanged();

 private:
  // The one place where a name becomes a typed pointer. T must be a QObject class with its own
  // Q_OBJECT macro, since qobject_cast relies on the meta-object. The caller gets a borrowed
  // pointer and must not delete it.
  template <class T>
  T* object(const char* name) const {
    // The context goes with its engine, and a getter may still be called after that; it then reads
    // null instead of touching a deleted context.
    if (!m_context) return nullptr;
    // The variant is first read as a QObject pointer and then checked against T at run time. An
    // object of the wrong class gives null just as a missing one does, so a null result alone does
    // not tell which of the two happened.
    return qobject_cast<T*>(m_context->contextProperty(QString::fromLatin1(name)).template value<QObject*>());
  }

  // Not owned. The pointer clears itself when the context is destroyed, and both functions that
  // use it test it first.
  QPointer<QQmlContext> m_context;
};

}  // namespace qml_views
