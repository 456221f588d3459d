// The Wallet's header for what the account filter selects: one account with its colour,
// emoji, name, address, whether it is watch-only or cannot send, its balance in the
// display currency, Receive and, for a keypair whose keys this device lacks, Import its
// keys; or all accounts with their colours, their number and their balance. It keeps
// one height whatever it shows, so that the tabs under it never move when another
// account is chosen. Names come from the user and are shown as plain text.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Veltrix.Chat
import "../controls"

Rectangle {
    id: header
    objectName: "walletHeader"

    required property WalletSectionView walletSection
    // The header's view (QML: walletSectionOverview).
    required property WalletOverviewView overview
    required property bool allAccounts
    // The number of accounts, for all accounts.
    property int accountCount: 0
    readonly property alias receiveButton: receiveButton

    signal receiveRequested()

    // The wallet's colour ids to colours, whatever their letter case (the records carry
    // them upper-cased); an unknown id gets the accent.
    function accountColor(colorId) {
        const colors = {
            "primary": "#4360df", "purple": "#887af9", "orange": "#fe8f59", "army": "#216266",
            "turquoise": "#2a799b", "sky": "#1992d7", "yellow": "#f6af3c", "pink": "#f66f8f",
            "copper": "#cb6256", "camel": "#c78f67", "magenta": "#ec266c", "yinyang": "#09101c"
        }
        return colors[String(colorId).toLowerCase()] || Theme.accent
    }

    implicitHeight: headerRow.implicitHeight + 4 * Theme.spacing
    radius: Theme.radius
    color: Theme.surface
    border.color: Theme.border
    Accessible.role: Accessible.Grouping
    Accessible.name: header.allAccounts ? "All accounts" : headerName.text

    RowLayout {
        id: headerRow
        anchors.fill: parent
        anchors.margins: 2 * Theme.spacing
        spacing: 2 * Theme.spacing

        // The account's colour with its emoji; for all accounts, their colours.
        Rectangle {
            objectName: "walletHeaderColor"
            visible: !header.allAccounts
            Layout.alignment: Qt.AlignTop
            implicitWidth: 48
            implicitHeight: 48
            radius: 24
            color: header.accountColor(header.overview ? header.overview.colorId : "")
            Text {
                objectName: "walletHeaderEmoji"
                anchors.centerIn: parent
                text: header.overview && header.overview.emoji ? header.overview.emoji : ""
                textFormat: Text.PlainText
                font.pixelSize: 24
                color: Theme.accentText
            }
        }
        Row {
            objectName: "walletHeaderColors"
            visible: header.allAccounts
            Layout.alignment: Qt.AlignTop
            spacing: -12
            Repeater {
                model: header.allAccounts && header.overview && header.overview.colorIds
                    ? String(header.overview.colorIds).split(";").slice(0, 5) : []
                delegate: Rectangle {
                    required property string modelData
                    width: 32
                    height: 32
                    radius: 16
                    color: header.accountColor(modelData)
                    border.color: Theme.surface
                    border.width: 2
                }
            }
        }

        // Three lines of fixed heights: the name with what the account offers, the address
        // with the notes (or the number of accounts), the balance. The address line runs
        // under the buttons too, so that the address keeps its room beside the notes.
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: Theme.spacing / 2

            // As high as its buttons also for all accounts, which have none.
            RowLayout {
                Layout.fillWidth: true
                Layout.minimumHeight: receiveButton.implicitHeight
                spacing: 2 * Theme.spacing
                VLabel {
                    id: headerName
                    objectName: "walletHeaderName"
                    Layout.fillWidth: true
                    text: header.allAccounts ? "All accounts"
                        : header.overview && header.overview.name ? String(header.overview.name) : ""
                    font.pixelSize: Theme.headingSize
                    font.bold: true
                    wrapMode: Text.NoWrap
                    elide: Text.ElideRight
                    Accessible.role: Accessible.Heading
                }
                // What one account offers; all accounts have no address to receive to.
                RowLayout {
                    Layout.alignment: Qt.AlignTop
                    spacing: Theme.spacing
                    // The account's keypair whose keys this device lacks: they can be brought
                    // from its own phrase or key, or another device.
                    VButton {
                        objectName: "walletImportKeysButton"
                        readonly property string operability: header.walletSection
                                                              ? header.walletSection.keypairOperabilityForObservedAccount : ""
                        visible: !header.allAccounts && (operability === "no" || operability === "partially")
                        compact: true
                        text: qsTr("Import its keys")
                        onClicked: header.walletSection.runKeypairImportPopup()
                    }
                    VButton {
                        id: receiveButton
                        objectName: "walletReceiveButton"
                        visible: !header.allAccounts && !!header.overview && header.overview.mixedcaseAddress !== ""
                        compact: true
                        text: qsTr("Receive")
                        Accessible.name: qsTr("Receive to this account")
                        onClicked: header.receiveRequested()
                    }
                }
            }
            // The notes stand beside the address, which gives way to them: cut in its
            // middle it still shows its first six and last four characters, enough to
            // tell it from another; its tool tip and Receive show it whole.
            RowLayout {
                Layout.fillWidth: true
                Layout.minimumHeight: watchOnly.implicitHeight
                spacing: Theme.spacing
                VLabel {
                    id: address
                    objectName: "walletHeaderAddress"
                    // Cut in its middle when the notes need the room: meant.
                    property bool elideOk: true
                    // The shortest the address is shown: "0x5A7E…0001".
                    readonly property string shortest: SendForm.shortAddress(text)
                    visible: !header.allAccounts && text !== ""
                    Layout.fillWidth: true
                    Layout.minimumWidth: Math.min(implicitWidth, Math.ceil(shortestMetrics.advanceWidth) + 2)
                    Layout.maximumWidth: implicitWidth
                    text: header.overview ? header.overview.mixedcaseAddress : ""
                    color: Theme.mutedText
                    font.family: "monospace"
                    wrapMode: Text.NoWrap
                    elide: Text.ElideMiddle
                    Accessible.name: "Address " + text
                    ToolTip.visible: addressHover.hovered && address.truncated
                    ToolTip.delay: 500
                    ToolTip.text: text
                    HoverHandler { id: addressHover }
                    TextMetrics {
                        id: shortestMetrics
                        font: address.font
                        text: address.shortest
                    }
                }
                VLabel {
                    objectName: "walletHeaderAccountCount"
                    visible: header.allAccounts && header.accountCount > 0
                    Layout.fillWidth: true
                    text: header.accountCount === 1 ? qsTr("1 account") : qsTr("%1 accounts").arg(header.accountCount)
                    color: Theme.mutedText
                    wrapMode: Text.NoWrap
                }
                WalletHeaderNote {
                    id: watchOnly
                    objectName: "walletHeaderWatchOnly"
                    visible: !header.allAccounts && !!header.overview && header.overview.isWatchOnlyAccount
                    text: "Watch-only"
                }
                WalletHeaderNote {
                    objectName: "walletHeaderCannotSend"
                    visible: !header.allAccounts && !!header.overview && !header.overview.canSend
                    text: "This account cannot send"
                }
            }
            RowLayout {
                Layout.minimumHeight: balance.implicitHeight
                spacing: Theme.spacing
                VLabel {
                    id: balance
                    objectName: "walletHeaderBalance"
                    text: header.overview ? WalletText.money(header.overview.currencyBalance) : ""
                    // Before the first balances arrive a bare 0 would read as an
                    // empty wallet: the loading note stands alone then.
                    visible: text !== "" && !(header.overview.balanceLoading
                                              && !Number(header.overview.currencyBalance.amount))
                    font.pixelSize: 2 * Theme.headingSize
                    font.bold: true
                    wrapMode: Text.NoWrap
                    Accessible.name: "Balance " + text
                }
                VLabel {
                    objectName: "walletHeaderBalanceLoading"
                    visible: !!header.overview && !!header.overview.balanceLoading
                    text: "Loading balances…"
                    color: Theme.mutedText
                    Accessible.role: Accessible.Indicator
                }
            }
        }
    }
}
