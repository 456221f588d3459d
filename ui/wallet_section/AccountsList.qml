// The user's wallet accounts (walletSectionAccounts.accounts): each with its colour,
// emoji, name, address and balance in the user's currency, marked while its balances
// are being built; a watch-only account can be left out of the total. A click on a row,
// or Enter on it, shows that account alone in the wallet's header, and marks its row. Edit opens the
// name, colour and emoji dialog, Delete the password dialog; the profile's default
// account cannot be removed, so its row offers no Delete. Tab walks the rows'
// buttons; names and emoji are shown as plain text.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Veltrix.Chat
import "../controls"
import "account_colors.js" as AccountColors

FocusScope {
    id: root
    objectName: "accountsList"

    // The accounts' view (QML: walletSectionAccounts).
    required property WalletAccountsView accountsView
    readonly property int count: accountsView && accountsView.accounts ? accountsView.accounts.count : 0
    // The wallet section's view, whose filter a row's click sets to its account.
    required property WalletSectionView sectionView

    function showAccount(address) {
        if (sectionView) sectionView.setFilterAddress(address)
    }

    implicitWidth: 640
    implicitHeight: 480

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    VLabel {
        id: title
        objectName: "accountsTitle"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.margins: Theme.padding
        text: root.count === 1 ? qsTr("1 account") : qsTr("%1 accounts").arg(root.count)
        font.pixelSize: Theme.headingSize
        font.bold: true
        Accessible.role: Accessible.Heading
    }

    ListView {
        id: list
        objectName: "accountsListView"
        anchors.top: title.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.padding
        clip: true
        spacing: Theme.spacing / 2
        focus: true
        activeFocusOnTab: false
        keyNavigationEnabled: true
        model: root.accountsView ? root.accountsView.accounts : null
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Accounts")

        delegate: Rectangle {
            id: row
            required property int index
            required property string name
            required property string address
            required property string colorId
            required property string emoji
            required property string walletType
            required property var currencyBalance
            required property bool assetsLoading
            required property bool hideFromTotalBalance
            // The profile's default account.
            required property bool isWallet

            readonly property bool watchOnly: walletType === "watch"
            // The account the wallet's header shows alone: its row stands out.
            readonly property bool shown: !!root.sectionView
                && root.sectionView.addressFilters.toLowerCase() === address.toLowerCase()

            objectName: "accountRow_" + address
            width: ListView.view.width
            height: content.implicitHeight + 2 * Theme.spacing
            radius: Theme.radius
            color: assetsLoading ? Theme.pendingFill : shown ? Theme.selected : Theme.surface
            // The shown account's ring holds also while its balances are being built.
            border.color: activeFocus ? Theme.focus : shown ? Theme.accent : Theme.border
            border.width: activeFocus || shown ? 2 : 1
            activeFocusOnTab: true
            Keys.onReturnPressed: root.showAccount(address)
            Keys.onEnterPressed: root.showAccount(address)
            Accessible.role: Accessible.ListItem
            Accessible.selected: shown
            Accessible.name: name + ", " + (assetsLoading ? qsTr("loading") : WalletText.money(currencyBalance))
            Accessible.description: qsTr("Enter shows this account alone")

            // Beneath the row's controls, so that they keep their own clicks.
            MouseArea {
                objectName: "accountShow_" + row.address
                anchors.fill: parent
                onClicked: {
                    row.forceActiveFocus()
                    root.showAccount(row.address)
                }
            }

            Row {
                id: content
                anchors.verticalCenter: parent.verticalCenter
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.margins: Theme.spacing
                spacing: Theme.spacing

                Rectangle {
                    objectName: "accountColour_" + row.address
                    width: 40
                    height: 40
                    radius: 20
                    color: AccountColors.colourOf(row.colorId)
                    anchors.verticalCenter: parent.verticalCenter
                    Accessible.role: Accessible.Graphic
                    Accessible.name: AccountColors.nameOf(row.colorId)
                    Text {
                        objectName: "accountEmoji_" + row.address
                        anchors.centerIn: parent
                        text: row.emoji
                        textFormat: Text.PlainText
                        font.family: Theme.emojiFamily
                        font.pixelSize: 20
                        Accessible.ignored: true
                    }
                }

                Column {
                    width: content.width - 40 - buttons.width - 2 * content.spacing
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    Row {
                        width: parent.width
                        spacing: Theme.spacing
                        VLabel {
                            objectName: "accountName_" + row.address
                            text: row.name
                            font.bold: true
                            wrapMode: Text.NoWrap
                            elide: Text.ElideRight
                            width: Math.min(implicitWidth, parent.width - balance.width - parent.spacing)
                        }
                        VLabel {
                            id: balance
                            objectName: "accountBalance_" + row.address
                            text: WalletText.money(row.currencyBalance)
                            wrapMode: Text.NoWrap
                            color: row.hideFromTotalBalance ? Theme.mutedText : Theme.text
                        }
                    }
                    VLabel {
                        objectName: "accountAddress_" + row.address
                        // Cut in the middle where the row is narrow: its first and last
                        // digits stay readable, the accessible name holds it whole.
                        property bool elideOk: true
                        width: parent.width
                        // In its EIP-55 form, as the header and Receive write it.
                        text: SendForm.shownAddress(row.address)
                        font.pixelSize: Theme.smallSize
                        color: Theme.mutedText
                        wrapMode: Text.NoWrap
                        elide: Text.ElideMiddle
                    }
                    VLabel {
                        objectName: "accountLoading_" + row.address
                        visible: row.assetsLoading
                        text: qsTr("Updating balances…")
                        font.pixelSize: Theme.smallSize
                        color: Theme.mutedText
                        Accessible.role: Accessible.Indicator
                    }
                    CheckBox {
                        objectName: "accountHide_" + row.address
                        visible: row.watchOnly
                        text: qsTr("Leave out of the total")
                        checked: row.hideFromTotalBalance
                        focusPolicy: Qt.StrongFocus
                        Accessible.name: text
                        onToggled: root.accountsView.updateWatchAccountHiddenFromTotalBalance(row.address, checked)
                    }
                }

                Row {
                    id: buttons
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: Theme.spacing / 2
                    VButton {
                        objectName: "accountEdit_" + row.address
                        compact: true
                        text: qsTr("Edit")
                        Accessible.name: qsTr("Edit %1").arg(row.name)
                        onClicked: editDialog.popup().openFor(row.address, row.name, row.colorId, row.emoji)
                    }
                    VButton {
                        objectName: "accountDelete_" + row.address
                        compact: true
                        destructive: true
                        visible: !row.isWallet
                        text: qsTr("Delete")
                        Accessible.name: qsTr("Delete %1").arg(row.name)
                        onClicked: deleteDialog.popup().openFor(row.address, row.name)
                    }
                }
            }
        }
    }

    // The edit and delete dialogs, each made at its first opening and kept.
    LazyPopup {
        id: editDialog
        sourceComponent: AccountEditDialog {
            parent: T.Overlay.overlay
            accountsView: root.accountsView
        }
    }
    LazyPopup {
        id: deleteDialog
        sourceComponent: AccountDeleteDialog {
            parent: T.Overlay.overlay
            accountsView: root.accountsView
        }
    }
}
