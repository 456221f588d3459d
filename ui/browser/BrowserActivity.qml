// The browser section's activity list (browserSection.activityController): the wallet's
// activity of the account the browser offers to dapps, in the wallet's activity view,
// following the account when the user switches to another one.
import QtQuick
import Veltrix.Chat
import QtQuick.Layouts
import "../controls"
import "../wallet_section"

ColumnLayout {
    id: root

    // The activity controller (not a QML type) and the account it follows.
    required property var activity
    required property BrowserAccountView currentAccount
    // The networks and the saved addresses, whose names the activity shows.
    required property WalletNetworksView networks
    required property WalletSavedAddressesView savedAddresses
    readonly property string address: currentAccount && currentAccount.address ? String(currentAccount.address) : ""

    // The address the list shows, so that each account starts one session only.
    property string followed: ""

    function follow() {
        if (!activity || address === "" || address === followed) return
        followed = address
        activity.setFilterAddressesJson(JSON.stringify([address]))
    }
    onAddressChanged: follow()
    onActivityChanged: {
        followed = ""
        follow()
    }
    Component.onCompleted: follow()

    spacing: Theme.spacing

    ActivityView {
        objectName: "browserActivityView"
        controller: root.activity
        networks: root.networks
        savedAddresses: root.savedAddresses
        Layout.fillWidth: true
        Layout.fillHeight: true
    }
}
