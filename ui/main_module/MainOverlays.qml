// What stands over the logged-in window's sections: the toasts, the banners, the offline
// mark, and the dialogs that open on their own (a community fetched by its key, an
// authentication, a dapp's requests).
import QtQuick
import QtQuick.Templates as T
import Veltrix.Chat
import "../community_tokens"
import "../controls"

Item {
    id: overlays

    required property MainModuleView mainModule
    required property RootViews views
    required property CommunitiesView portalModule
    // The section area, whose corners the banners and the offline mark keep to.
    required property Item sectionArea

    // Where the section area lies (this item covers the whole main view): what keeps to
    // the section area's corners anchors to it.
    Item {
        id: area
        x: overlays.sectionArea.x
        y: overlays.sectionArea.y
        width: overlays.sectionArea.width
        height: overlays.sectionArea.height
    }

    // The portal's "open by key".
    function openCommunityByKey() { communityFetch.openToEnter() }

    Toasts {
        mainModule: overlays.mainModule
        stickers: overlays.views.stickersModule
    }

    // Over the section's content in its upper right corner, below the height of a chat's
    // header and well above its composer: nothing of the section moves for them.
    Banners {
        id: banners
        mainModule: overlays.mainModule
        z: 10
        anchors.top: area.top
        anchors.topMargin: 76
        anchors.right: area.right
        anchors.rightMargin: Theme.padding
        width: Math.min(340, area.width - 2 * Theme.padding)
    }

    // Received community tokens, a received owner token and a lost ownership.
    CommunityTokenBanners {
        mainModule: overlays.mainModule
        portalModule: overlays.portalModule
        tokensModule: overlays.views.communityTokensModule
        z: 10
        anchors.bottom: area.bottom
        anchors.bottomMargin: 96
        anchors.right: area.right
        anchors.rightMargin: Theme.padding
        width: Math.min(340, area.width - 2 * Theme.padding)
    }

    // A community fetched by its key or by a link: its countdown, cancel and retry.
    // Made at the first fetch or the first opening, and from then on follows the
    // portal's fetches itself.
    LazyPage {
        id: communityFetch
        objectName: "openCommunityByKeyLoader"
        file: "../communities/OpenCommunityByKey.qml"
        wanted: false
        bindings: ({
            parent: () => T.Overlay.overlay,
            communitiesModule: () => overlays.portalModule
        })
        function openToEnter() { popup().openToEnter() }
    }
    Connections {
        target: overlays.portalModule
        enabled: !communityFetch.item
        ignoreUnknownSignals: true
        function onCommunityFetchStarted(communityId, channelUuid, requestId, timeoutSeconds) {
            communityFetch.popup().fetchStarted(communityId, channelUuid, timeoutSeconds)
        }
    }

    // Opens whenever the main module prepares its authentication module. The dialog is
    // made the first time, and from then on follows the module itself.
    LazyPage {
        id: authenticationDialog
        objectName: "authenticationDialogLoader"
        file: "AuthenticationDialog.qml"
        wanted: false
        bindings: ({
            parent: () => T.Overlay.overlay,
            mainModule: () => overlays.mainModule,
            user: () => overlays.views.userProfile
        })
    }
    Connections {
        target: overlays.mainModule
        enabled: !authenticationDialog.item
        ignoreUnknownSignals: true
        function onAuthenticationModuleChanged() {
            if (!overlays.mainModule.authenticationModule) return
            authenticationDialog.popup().openForAuthentication()
        }
    }

    // Shown once the connection was reported lost, until it is back.
    Rectangle {
        objectName: "offlineMark"
        visible: overlays.connectionReported && overlays.mainModule && !overlays.mainModule.isOnline
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: area.horizontalCenter
        anchors.bottomMargin: 16
        width: offlineText.implicitWidth + 24
        height: 28
        radius: 14
        color: Theme.mutedText
        Accessible.role: Accessible.StaticText
        Accessible.name: offlineText.text
        Text {
            id: offlineText
            anchors.centerIn: parent
            text: qsTr("Offline")
            textFormat: Text.PlainText
            color: Theme.background
        }
    }
    property bool connectionReported: false
    Connections {
        target: overlays.mainModule
        function onOnlineStatusChanged(connected) { overlays.connectionReported = true }
    }

    // A dapp's requests, answered over whichever section shows (by its file: the wallet
    // section's folder imports this one).
    Loader {
        objectName: "dappRequestsLoader"
        anchors.fill: parent
        active: !!overlays.views.walletSection
        source: "../wallet_section/dapps/DappRequests.qml"
        onLoaded: {
            item.walletSection = Qt.binding(function() { return overlays.views.walletSection })
            item.mainModule = Qt.binding(function() { return overlays.mainModule })
            item.accountsView = Qt.binding(function() { return overlays.views.walletSectionAccounts })
            item.networks = Qt.binding(function() { return overlays.views.networksModule })
            item.savedAddresses = Qt.binding(function() { return overlays.views.walletSectionSavedAddresses })
            item.tokenSelector = Qt.binding(function() { return overlays.views.walletSectionTokenSelector })
        }
    }
}
