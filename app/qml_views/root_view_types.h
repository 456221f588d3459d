// The rest of the objects the window is handed (RootViews), as QML types of Veltrix.Chat,
// so that the linter knows their members. QML never makes one.
#pragma once

#include <QtQml/qqml.h>

#include "app/qml_views/root_views.h"

namespace qml_views {

// An empty struct that is never used as a value: it gives the meta-object system a place to
// register a class defined elsewhere, so that class's own header can stay free of QML
// registration. The text in QML_UNCREATABLE is the error reported when QML tries to create the
// type. The structs below follow the same pattern.
struct OnboardingViewType {
  Q_GADGET
  QML_FOREIGN(onboarding::View)
  QML_NAMED_ELEMENT(OnboardingModuleView)
  QML_UNCREATABLE("the onboarding module makes it")
};
// Many of the registered classes are called just View and differ by namespace alone. QML does not
// see the namespace, so the element name must be unique within the module.
struct QuilletChannelViewType {
  Q_GADGET
  QML_FOREIGN(quillet_channel::View)
  QML_NAMED_ELEMENT(QuilletChannelView)
  QML_UNCREATABLE("the card channel module makes it")
};
struct LocalAppSettingsType {
  Q_GADGET
  QML_FOREIGN(global::LocalAppSettings)
  QML_NAMED_ELEMENT(LocalAppSettings)
  QML_UNCREATABLE("the program makes it")
};
// The QML type is SingleInstanceGuard although the class is SingleInstance; RootViews hands out
// the object itself as singleInstance.
struct SingleInstanceGuardType {
  Q_GADGET
  QML_FOREIGN(SingleInstance)
  QML_NAMED_ELEMENT(SingleInstanceGuard)
  QML_UNCREATABLE("the program makes it")
};
struct ActivityCenterViewType {
  Q_GADGET
  QML_FOREIGN(activity_center::View)
  QML_NAMED_ELEMENT(ActivityCenterView)
  QML_UNCREATABLE("the activity center makes it")
};
struct StickersViewType {
  Q_GADGET
  QML_FOREIGN(stickers_module::View)
  QML_NAMED_ELEMENT(StickersView)
  QML_UNCREATABLE("the stickers module makes it")
};
struct CommunitiesViewType {
  Q_GADGET
  QML_FOREIGN(communities::View)
  QML_NAMED_ELEMENT(CommunitiesView)
  QML_UNCREATABLE("the communities module makes it")
};
// QML knows this type as MarketSectionView, not by the name of the struct, which plays no part in
// QML.
struct MarketViewType {
  Q_GADGET
  QML_FOREIGN(market_module::View)
  QML_NAMED_ELEMENT(MarketSectionView)
  QML_UNCREATABLE("the market module makes it")
};
struct BrowserSectionViewType {
  Q_GADGET
  QML_FOREIGN(browser_section::View)
  QML_NAMED_ELEMENT(BrowserSectionView)
  QML_UNCREATABLE("the browser section makes it")
};
// A different class from browser_section::View above; the nested namespace has to be written out
// to pick the right one.
struct BookmarksViewType {
  Q_GADGET
  QML_FOREIGN(browser_section::bookmarks::View)
  QML_NAMED_ELEMENT(BookmarksView)
  QML_UNCREATABLE("the browser section makes it")
};
struct DappPermissionsViewType {
  Q_GADGET
  QML_FOREIGN(browser_section::dapps::View)
  QML_NAMED_ELEMENT(DappPermissionsModuleView)
  QML_UNCREATABLE("the browser section makes it")
};
struct BrowserAccountViewType {
  Q_GADGET
  QML_FOREIGN(browser_section::current_account::View)
  QML_NAMED_ELEMENT(BrowserAccountView)
  QML_UNCREATABLE("the browser section makes it")
};
// Registers the Provider class, which RootViews publishes as dappProvider.
struct DappProviderType {
  Q_GADGET
  QML_FOREIGN(browser_section::provider::Provider)
  QML_NAMED_ELEMENT(DappProvider)
  QML_UNCREATABLE("the browser section makes it")
};
// The namespace is wallet_overview at the top level, not a part of wallet_section.
struct WalletOverviewViewType {
  Q_GADGET
  QML_FOREIGN(wallet_overview::View)
  QML_NAMED_ELEMENT(WalletOverviewView)
  QML_UNCREATABLE("the wallet section makes it")
};
struct CommunityTokensViewType {
  Q_GADGET
  QML_FOREIGN(communities::tokens::View)
  QML_NAMED_ELEMENT(CommunityTokensView)
  QML_UNCREATABLE("the communities module makes it")
};
struct JoinRequestsViewType {
  Q_GADGET
  QML_FOREIGN(communities::JoinRequestsView)
  QML_NAMED_ELEMENT(JoinRequestsView)
  QML_UNCREATABLE("the communities module makes it")
};
// The Community prefix exists only on the QML side and keeps this view apart from the wallet
// section's own accounts view, which is another class.
struct CommunityWalletAccountsViewType {
  Q_GADGET
  QML_FOREIGN(communities::WalletAccountsView)
  QML_NAMED_ELEMENT(CommunityWalletAccountsView)
  QML_UNCREATABLE("the communities module makes it")
};
struct NetworkConnectionViewType {
  Q_GADGET
  QML_FOREIGN(network_connection_module::View)
  QML_NAMED_ELEMENT(NetworkConnectionView)
  QML_UNCREATABLE("the network connection module makes it")
};
struct GifsViewType {
  Q_GADGET
  QML_FOREIGN(gifs::View)
  QML_NAMED_ELEMENT(GifsView)
  QML_UNCREATABLE("the GIF module makes it")
};
// Renaming the element affects QML that names the type. Reading RootViews.sharedUrlsModule does
// not depend on it, as that property goes by the C++ class.
struct SharedUrlsViewType {
  Q_GADGET
  QML_FOREIGN(shared_urls_module::View)
  QML_NAMED_ELEMENT(SharedUrlsView)
  QML_UNCREATABLE("the shared links module makes it")
};

}  // namespace qml_views
