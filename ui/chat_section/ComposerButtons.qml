// The buttons before the composer's text field: images, GIFs, emoji and stickers, with
// what each opens. In a narrow window they give way, so that the field keeps its room:
// first the GIFs, then the stickers, then the emoji; the images button always shows.
// The pickers, the sticker pack's buy dialog and the file dialog for images are made at
// their first opening and kept from then on, so that a composer makes none of their
// controls before it is used; the file dialog is a file of its own, so that the dialogs'
// module is loaded only then too.
pragma ComponentBehavior: Bound
import QtQuick
import Veltrix.Chat
import "../controls"

Row {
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

    spacing: Theme.spacing / 2

    VButton {
        id: attachButton
        objectName: "attachButton"
        anchors.bottom: parent.bottom
        implicitWidth: 40
        text: "+"
        enabled: !buttons.editing && !buttons.readOnly
        Accessible.name: qsTr("Add images")
        onClicked: buttons.imageDialog().open()
    }
    VButton {
        id: gifButton
        objectName: "gifButton"
        anchors.bottom: parent.bottom
        implicitWidth: 48
        // In a narrow window the text field keeps its room first, then the emoji
        // and the stickers.
        visible: buttons.composerWidth - attachButton.width - emojiButton.width - buttons.sendWidth - implicitWidth
                 - (stickerButton.visible ? stickerButton.implicitWidth + 2.5 * Theme.spacing
                                          : 2 * Theme.spacing) >= 180
        width: visible ? implicitWidth : 0
        text: qsTr("GIF")
        enabled: !buttons.editing && !buttons.readOnly && !buttons.busy
        Accessible.name: qsTr("Send a GIF")
        onClicked: buttons.gifPicker().open()
    }

    VButton {
        id: emojiButton
        objectName: "emojiButton"
        anchors.bottom: parent.bottom
        implicitWidth: 40
        // In a narrow window the text field keeps its room first.
        visible: buttons.composerWidth - attachButton.width - buttons.sendWidth - implicitWidth - 1.5 * Theme.spacing >= 180
        width: visible ? implicitWidth : 0
        text: "\u263A"
        enabled: !buttons.readOnly
        Accessible.name: qsTr("Emoji")
        onClicked: buttons.emojiPicker().open()
    }
    VButton {
        id: stickerButton
        objectName: "stickerButton"
        anchors.bottom: parent.bottom
        implicitWidth: 40
        // In a narrow window the text field keeps its room first.
        visible: !!buttons.stickers
                 && buttons.composerWidth - attachButton.width - emojiButton.width - buttons.sendWidth - implicitWidth
                    - 2 * Theme.spacing >= 180
        width: visible ? implicitWidth : 0
        contentItem: StickerIcon { enabled: stickerButton.enabled }
        enabled: !buttons.editing && !buttons.readOnly && buttons.chatId !== ""
        Accessible.name: qsTr("Stickers")
        onClicked: buttons.stickerPicker().open()
    }

    property StickersPicker stickerPickerMade: null
    property EmojiPicker emojiPickerMade: null
    property GifPicker gifPickerMade: null
    property StickerBuyDialog stickerBuyMade: null
    function stickerPicker() {
        if (!stickerPickerMade) stickerPickerMade = stickerPickerComponent.createObject(stickerButton)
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
        if (!stickerBuyMade) stickerBuyMade = stickerBuyComponent.createObject(stickerButton)
        return stickerBuyMade
    }
    Component {
        id: stickerPickerComponent
        StickersPicker {
            parent: stickerButton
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

    // No item of the row: the dialog it loads is none.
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
