// The buttons before the composer's text field: images, GIFs, emoji and stickers, with
// what each opens. In a narrow composer they give way, so that the field keeps its room:
// those that do not fit wait in a More menu at the end of the row, where a click or Enter
// opens what the button would.
// The pickers, the sticker pack's buy dialog and the file dialog for images are made at
// their first opening and kept from then on, so that a composer makes none of their
// controls before it is used; the file dialog is a file of its own, so that the dialogs'
// module is loaded only then too.
pragma ComponentBehavior: Bound
import QtQuick
import Veltrix.Chat
import "../controls"

Item {
    id: buttons

    // The composer, over which the emoji and GIF pickers open, and its width, from which
    // the buttons that fit are reckoned together with the send button's width.
    required property Item popupParent
    required property real composerWidth
    required property real sendWidth
    // An edit takes no images, GIFs or stickers; a read-only chat takes nothing; a send in
    // progress takes no GIF.
    required property bool editing
    required property bool readOnly
    required property bool busy
    // The open chat, where a picked sticker goes.
    required property string chatId
    // The stickers view and the GIF module's view, when the program has them; the send
    // form, the networks and the main module's view, which buy a sticker pack.
    required property StickersView stickers
    required property GifsView gifs
    required property WalletSendNewView sendForm
    required property WalletNetworksView networks
    required property MainModuleView mainModule

    // Images chosen in the file dialog (file URLs).
    signal imagesPicked(var urls)
    signal emojiPicked(string emoji)
    // The emoji picker closed: the keyboard goes back to the field.
    signal emojiPickerClosed()
    signal gifPicked(string url)

    // The buttons stand as far as the field leaves them room (it keeps 180 px beside the
    // send button); the rest wait in the More menu at their end, the stickers first,
    // then the emoji, then the GIFs, as a tab bar folds its tabs.
    implicitWidth: bar.usedWidth
    implicitHeight: bar.implicitHeight

    OverflowRow {
        id: bar
        objectName: "composerButtons"
        width: Math.max(0, Math.min(implicitWidth, buttons.composerWidth - buttons.sendWidth - 180 - 2.5 * Theme.spacing))
        height: implicitHeight
        // As narrow as the images button it may stand in for.
        moreText: "\u22ef"
        moreMark: ""
        moreMinimumWidth: 40
        moreAccessibleName: qsTr("More buttons")

        OverflowEntry {
            name: "attachButton"
            text: "+"
            menuText: qsTr("Add images")
            accessibleName: qsTr("Add images")
            minimumWidth: 40
            enabled: !buttons.editing && !buttons.readOnly
            onTriggered: buttons.imageDialog().open()
        }
        OverflowEntry {
            name: "gifButton"
            text: qsTr("GIF")
            accessibleName: qsTr("Send a GIF")
            minimumWidth: 48
            enabled: !buttons.editing && !buttons.readOnly && !buttons.busy
            onTriggered: buttons.gifPicker().open()
        }
        OverflowEntry {
            name: "emojiButton"
            text: "\u263A"
            menuText: qsTr("Emoji")
            accessibleName: qsTr("Emoji")
            minimumWidth: 40
            enabled: !buttons.readOnly
            onTriggered: buttons.emojiPicker().open()
        }
        OverflowEntry {
            name: "stickerButton"
            text: qsTr("Stickers")
            icon: Qt.resolvedUrl("StickerIcon.qml")
            minimumWidth: 40
            shown: !!buttons.stickers
            enabled: !buttons.editing && !buttons.readOnly && buttons.chatId !== ""
            onTriggered: buttons.stickerPicker().open()
        }
    }

    property StickersPicker stickerPickerMade: null
    property EmojiPicker emojiPickerMade: null
    property GifPicker gifPickerMade: null
    property StickerBuyDialog stickerBuyMade: null
    function stickerPicker() {
        if (!stickerPickerMade) stickerPickerMade = stickerPickerComponent.createObject(buttons)
        return stickerPickerMade
    }
    function imageDialog() {
        if (!imageDialogLoader.item) imageDialogLoader.source = "ImagesDialog.qml"
        return imageDialogLoader.item
    }
    function emojiPicker() {
        if (!emojiPickerMade) emojiPickerMade = emojiPickerComponent.createObject(popupParent)
        return emojiPickerMade
    }
    function gifPicker() {
        if (!gifPickerMade) gifPickerMade = gifPickerComponent.createObject(popupParent)
        return gifPickerMade
    }
    function stickerBuy() {
        if (!stickerBuyMade) stickerBuyMade = stickerBuyComponent.createObject(buttons)
        return stickerBuyMade
    }
    Component {
        id: stickerPickerComponent
        StickersPicker {
            parent: buttons
            y: -height - Theme.spacing / 2
            stickers: buttons.stickers
            chatId: buttons.chatId
            buying: !!buttons.stickerBuyMade && buttons.stickerBuyMade.visible
            onBuyRequested: (packId, name, price) => buttons.stickerBuy().openFor(packId, name, price)
        }
    }
    Component {
        id: emojiPickerComponent
        EmojiPicker {
            parent: buttons.popupParent
            y: -height
            onPicked: emoji => buttons.emojiPicked(emoji)
            onClosed: buttons.emojiPickerClosed()
        }
    }
    Component {
        id: gifPickerComponent
        GifPicker {
            parent: buttons.popupParent
            gifs: buttons.gifs
            y: -height
            onPicked: (url) => buttons.gifPicked(url)
        }
    }
    Component {
        id: stickerBuyComponent
        StickerBuyDialog {
            stickers: buttons.stickers
            sendForm: buttons.sendForm
            networks: buttons.networks
            mainModuleView: buttons.mainModule
        }
    }

    // Drawn nowhere: the dialog it loads is none.
    Loader {
        id: imageDialogLoader
        visible: false
    }
    Connections {
        target: imageDialogLoader.item
        ignoreUnknownSignals: true
        function onImagesPicked(urls) { buttons.imagesPicked(urls) }
    }
}
