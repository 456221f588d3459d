// The wallet account the browser offers to dapps (QML: browserSectionCurrentAccount):
// its name, address and balance, and a menu of the wallet's accounts
// (walletSectionAccounts.accounts, when the program has it) to offer another one.
import QtQuick
import QtQml
import QtQuick.Controls.Basic
import QtQuick.Layouts
import "../controls"
import Veltrix.Chat

RowLayout {
    id: root

    required property BrowserAccountView currentAccount
    // The wallet's accounts: a model QML has no type for.
    required property var accounts

    objectName: "currentAccountRow"
    spacing: Theme.spacing

    VLabel {
        objectName: "currentAccountName"
        text: root.currentAccount && root.currentAccount.name ? String(root.currentAccount.name) : qsTr("No account")
        font.bold: true
    }
    VLabel {
        objectName: "currentAccountAddress"
        // An address cut in its middle to the room a narrow window leaves; the account's
        // menu shows it whole.
        property bool elideOk: true
        text: root.currentAccount && root.currentAccount.address ? String(root.currentAccount.address) : ""
        color: Theme.mutedText
        Layout.fillWidth: true
        elide: Text.ElideMiddle
        wrapMode: Text.NoWrap
    }
    VLabel {
        objectName: "currentAccountBalance"
        readonly property var balance: root.currentAccount ? root.currentAccount.currencyBalance : null
        // In the wallet's own form, so that both show one balance alike.
        text: balance && balance.symbol !== undefined && balance.amount !== undefined ? WalletText.money(balance) : ""
        color: Theme.mutedText
    }
    VButton {
        id: switchButton
        objectName: "switchAccountButton"
        text: qsTr("Switch account")
        compact: true
        visible: !!root.accounts
        onClicked: accountMenu.open()
        Menu {
            id: accountMenu
            objectName: "switchAccountMenu"
            y: switchButton.height
            Instantiator {
                model: root.accounts
                onObjectAdded: (index, object) => accountMenu.insertItem(index, object)
                onObjectRemoved: (index, object) => accountMenu.removeItem(object)
                delegate: VMenuItem {
                    required property int index
                    required property string name
                    required property string address
                    objectName: "switchAccountItem_" + index
                    text: name
                    onTriggered: if (root.currentAccount) root.currentAccount.switchAccountByAddress(address)
                }
            }
        }
    }
}
