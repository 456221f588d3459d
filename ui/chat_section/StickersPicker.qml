// The sticker picker of the chat input: the recently sent stickers, a tab per installed
// pack and the market, where a pack shows its name, author, price and preview with
// Install, Uninstall and Buy (Buy asks for the purchase, which the chat input runs
// through the wallet; the pack then reads Pending until it is bought and installed).
// A click on a sticker sends it into the open chat, and it goes first in the recents.
// The end of a purchase and a failed installation are told above the stickers, the
// latter with Retry. Escape closes the picker. Names and authors come from the market
// and are shown as plain text; images load only from file or https addresses.
pragma ComponentBehavior: Bound
import QtQuick
import Veltrix.Chat
import QtQuick.Controls.Basic
import Veltrix.Chat
import "../controls"

Popup {
    id: picker
    objectName: "stickersPicker"

    // The stickers view (QML: stickersModule), or null when the program has none.
    property var stickers: null
    // The chat a sticker is sent to.
    property string chatId: ""
    // "recent", "market" or the id of the installed pack shown.
    property string currentTab: "recent"

    readonly property var packs: stickers ? stickers.stickerPacks : null
    readonly property var recent: stickers ? stickers.recent : null
    // The stickers of the pack whose tab is shown.
    property var packStickers: null
    // A purchase's dialog is open over the picker: a press there leaves the picker open.
    property bool buying: false
    // What the picker tells of the last purchase or installation ("" for nothing), and
    // the pack whose installation failed, which Retry installs ("" for none).
    property string notice: ""
    property string failedInstallPackId: ""

    signal buyRequested(string packId, string name, string price)

    width: 380
    height: 420
    padding: Theme.spacing
    // Kept inside the window, so that a pack's buttons at its right edge stay in view.
    margins: Theme.spacing / 2
    modal: false
    focus: true
    closePolicy: buying ? Popup.CloseOnEscape : Popup.CloseOnEscape | Popup.CloseOnPressOutside

    background: Rectangle {
        color: Theme.surface
        radius: Theme.radius
        border.color: Theme.border
    }

    function safeImage(url: string): string {
        return url.startsWith("file:") || url.startsWith("https:") ? url : ""
    }

    function showTab(tab: string) {
        currentTab = tab
        if (tab !== "recent" && tab !== "market" && packs) {
            packs.findStickersById(tab)
            packStickers = packs.getFoundStickers()
        } else {
            packStickers = null
        }
    }

    function packName(packId: string): string {
        const row = packs ? Number(packs.findIndexById(packId, false)) : -1
        const name = row >= 0 ? String(packs.roleValue(row, "name")) : ""
        return name !== "" ? ShownText.line(name) : qsTr("The sticker pack")
    }

    function tell(text: string, failedPackId: string) {
        notice = text
        failedInstallPackId = failedPackId
    }

    function retryInstall() {
        if (!stickers || failedInstallPackId === "") return
        const packId = failedInstallPackId
        tell("", "")
        stickers.install(packId)
    }

    function sendSticker(hash: string, packId: string, url: string) {
        if (!stickers || chatId === "") return
        stickers.send(chatId, hash, "", packId, url)
        close()
    }

    onOpened: {
        if (!stickers) return
        if (!stickers.packsLoaded) stickers.loadStickers()
        stickers.getInstalledStickerPacks()
        stickers.getRecentStickers()
        recentTab.forceActiveFocus()
    }

    Connections {
        target: picker.stickers
        // A pack that is no longer installed takes its tab along.
        function onInstalledStickerPacksUpdated() {
            if (picker.currentTab !== "recent" && picker.currentTab !== "market" && picker.packs
                    && picker.packs.findIndexById(picker.currentTab, true) < 0)
                picker.showTab("market")
        }
        function onStickerPackInstallFailed(packId) {
            picker.tell(qsTr("%1 could not be installed.").arg(picker.packName(packId)), packId)
        }
        function onStickerPackInstalled(packId) {
            if (packId === picker.failedInstallPackId)
                picker.tell("", "")
        }
        // The view declares a two- and a four-value form; QML binds the four-value one.
        function onTransactionCompleted(success, txHash, packId, trxType) {
            picker.tell(success ? qsTr("%1 was bought.").arg(picker.packName(packId))
                                : qsTr("Buying %1 failed.").arg(picker.packName(packId)), "")
        }
    }

    Column {
        objectName: "stickersPickerContent"
        anchors.fill: parent
        spacing: Theme.spacing / 2
        Accessible.name: qsTr("Stickers")

        // --- the tabs: recents, the market, one per installed pack (last, so that the
        // first two keep their places as packs come and go) ---
        Flickable {
            width: parent.width
            height: 40
            contentWidth: tabs.width
            clip: true
            flickableDirection: Flickable.HorizontalFlick

            Row {
                id: tabs
                spacing: 4

                IconButton {
                    id: recentTab
                    objectName: "stickersTab_recent"
                    glyph: "\u23F2"
                    text: qsTr("Recent stickers")
                    checkable: true
                    checked: picker.currentTab === "recent"
                    onClicked: picker.showTab("recent")
                }
                IconButton {
                    objectName: "stickersTab_market"
                    glyph: "\u{1F6D2}"
                    text: qsTr("Sticker market")
                    checkable: true
                    checked: picker.currentTab === "market"
                    onClicked: picker.showTab("market")
                }
                Repeater {
                    model: picker.packs
                    delegate: IconButton {
                        id: packTab
                        required property string packId
                        required property string name
                        required property bool installed
                        objectName: "stickersTab_" + packId
                        visible: installed
                        width: visible ? implicitWidth : 0
                        glyph: name.length > 0 ? name.charAt(0) : "?"
                        text: ShownText.line(name)
                        checkable: true
                        checked: picker.currentTab === packId
                        onClicked: picker.showTab(packId)
                    }
                }
            }
        }

        Rectangle {
            width: parent.width
            height: 1
            color: Theme.border
        }

        // --- what happened to a purchase or an installation ---
        Rectangle {
            id: noticeBar
            objectName: "stickersNoticeBar"
            visible: picker.notice !== ""
            width: parent.width
            height: visible ? Math.max(noticeText.implicitHeight, noticeActions.implicitHeight) + Theme.spacing : 0
            radius: Theme.radius
            color: Theme.background

            Text {
                id: noticeText
                objectName: "stickersNotice"
                anchors.left: parent.left
                anchors.leftMargin: 8
                anchors.right: noticeActions.left
                anchors.rightMargin: Theme.spacing
                anchors.verticalCenter: parent.verticalCenter
                text: picker.notice
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: picker.failedInstallPackId !== "" ? Theme.danger : Theme.text
                font.pixelSize: Theme.bodySize
                Accessible.role: Accessible.AlertMessage
                Accessible.name: text
            }
            Row {
                id: noticeActions
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                VButton {
                    objectName: "stickersRetryInstall"
                    compact: true
                    visible: picker.failedInstallPackId !== ""
                    text: qsTr("Retry")
                    Accessible.name: qsTr("Install %1 again").arg(picker.packName(picker.failedInstallPackId))
                    onClicked: picker.retryInstall()
                }
                VButton {
                    objectName: "stickersNoticeClose"
                    compact: true
                    text: qsTr("Dismiss")
                    onClicked: picker.tell("", "")
                }
            }
        }

        // --- stickers: the recents or an installed pack's ---
        GridView {
            id: stickerGrid
            objectName: "stickersGrid"
            visible: picker.currentTab !== "market"
            width: parent.width
            height: parent.height - 48 - (noticeBar.visible ? noticeBar.height + parent.spacing : 0)
            clip: true
            cellWidth: 84
            cellHeight: 84
            model: picker.currentTab === "recent" ? picker.recent : picker.packStickers
            keyNavigationEnabled: true
            delegate: ItemDelegate {
                id: stickerCell
                required property string hash
                required property string packId
                required property string url
                required property int index
                objectName: "sticker_" + hash
                width: 80
                height: 80
                Accessible.name: qsTr("Send sticker %1").arg(index + 1)
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                contentItem: Image {
                    source: picker.safeImage(stickerCell.url)
                    fillMode: Image.PreserveAspectFit
                    asynchronous: true
                    sourceSize.width: 72
                    sourceSize.height: 72
                }
                onClicked: picker.sendSticker(hash, packId, url)
            }

            Text {
                objectName: "stickersEmpty"
                anchors.centerIn: parent
                visible: stickerGrid.count === 0
                width: parent.width - 2 * Theme.padding
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                color: Theme.mutedText
                font.pixelSize: Theme.bodySize
                text: picker.currentTab === "recent" ? qsTr("Stickers you send show up here.")
                                                     : qsTr("This pack has no stickers.")
            }
        }

        // --- the market ---
        ListView {
            id: market
            objectName: "stickerMarket"
            visible: picker.currentTab === "market"
            width: parent.width
            height: parent.height - 48 - (noticeBar.visible ? noticeBar.height + parent.spacing : 0)
            clip: true
            spacing: Theme.spacing / 2
            model: picker.packs
            delegate: Rectangle {
                id: packRow
                required property string packId
                required property string name
                required property string author
                required property string price
                required property string preview
                required property bool installed
                required property bool bought
                required property bool pending
                objectName: "marketPack_" + packId
                width: ListView.view.width
                height: 72
                radius: Theme.radius
                color: Theme.background

                Image {
                    id: previewImage
                    anchors.left: parent.left
                    anchors.leftMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    width: 56
                    height: 56
                    source: picker.safeImage(packRow.preview)
                    fillMode: Image.PreserveAspectFit
                    asynchronous: true
                    sourceSize.width: 56
                    sourceSize.height: 56
                }
                Column {
                    anchors.left: previewImage.right
                    anchors.leftMargin: Theme.spacing
                    anchors.right: actions.left
                    anchors.rightMargin: Theme.spacing
                    anchors.verticalCenter: parent.verticalCenter
                    Text {
                        objectName: "marketPackName_" + packRow.packId
                        width: parent.width
                        text: ShownText.line(packRow.name)
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: Theme.text
                        font.pixelSize: Theme.bodySize
                    }
                    Text {
                        width: parent.width
                        text: ShownText.line(packRow.author)
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: Theme.mutedText
                        font.pixelSize: Theme.smallSize
                    }
                    Text {
                        objectName: "marketPackPrice_" + packRow.packId
                        width: parent.width
                        text: Number(packRow.price) === 0 ? qsTr("Free")
                                                          : qsTr("Price: %1").arg(WalletText.units(WalletText.baseUnits(String(packRow.price), 18), 18, -1))
                        textFormat: Text.PlainText
                        color: Theme.mutedText
                        font.pixelSize: Theme.smallSize
                    }
                }
                Row {
                    id: actions
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4
                    VButton {
                        objectName: "installPack_" + packRow.packId
                        compact: true
                        visible: !packRow.installed && (packRow.bought || Number(packRow.price) === 0)
                        enabled: !packRow.pending
                        text: qsTr("Install")
                        onClicked: picker.stickers.install(packRow.packId)
                    }
                    VButton {
                        objectName: "buyPack_" + packRow.packId
                        compact: true
                        visible: !packRow.installed && !packRow.bought && Number(packRow.price) !== 0
                        enabled: !packRow.pending
                        text: packRow.pending ? qsTr("Pending") : qsTr("Buy")
                        Accessible.name: packRow.pending ? qsTr("%1: purchase pending").arg(ShownText.line(packRow.name))
                                                         : qsTr("Buy %1").arg(ShownText.line(packRow.name))
                        onClicked: picker.buyRequested(packRow.packId, packRow.name, packRow.price)
                    }
                    VButton {
                        objectName: "uninstallPack_" + packRow.packId
                        compact: true
                        visible: packRow.installed
                        destructive: true
                        text: qsTr("Uninstall")
                        onClicked: picker.stickers.uninstall(packRow.packId)
                    }
                }
            }

            Text {
                objectName: "stickerMarketStatus"
                anchors.centerIn: parent
                visible: market.count === 0
                textFormat: Text.PlainText
                color: Theme.mutedText
                font.pixelSize: Theme.bodySize
                text: picker.stickers && picker.stickers.packsLoadFailed ? qsTr("The sticker market could not be loaded.")
                                                                         : qsTr("Loading the sticker market…")
            }
        }
    }
}
