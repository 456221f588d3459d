// Signs one transaction hash of a send for whichever form started it (Send, an ENS
// registration, a sticker pack's purchase): a keypair on the card signs through the
// main window's signing dialog with the card's PIN, any other with the password.
// `signed(signature)` hands the signature back; `cancelled()` a cancel or an Escape.
import QtQuick
import Veltrix.Chat
import QtQuick.Window

Item {
    id: root
    // Takes no place in the form around it; its dialogs open over the window.
    visible: false

    // The main module's view, whose signing module signs.
    property MainModuleView mainModule: null
    property string hash: ""
    property string address: ""
    // What the transaction does, shown over the password (TransactionSummary's fields),
    // or null for none.
    property var summary: null

    signal signed(string signature)
    signal cancelled()

    // Where the dialogs centre: the window, over the form that asked.
    readonly property Item dialogParent: root.Window.window ? root.Window.window.contentItem : root

    function sign(keyUid, txHash, path, signingAddress) {
        hash = txHash
        address = signingAddress
        if (mainModule && !mainModule.signingModule) mainModule.prepareSigningModule()
        const signer = mainModule ? mainModule.signingModule : null
        const cardDialog = cardSigningDialog.item
        if (signer && cardDialog && signer.isKeypairMigratedToColdWallet(keyUid)) {
            cardDialog.keyUid = keyUid
            cardDialog.path = path
            cardDialog.address = signingAddress
            cardDialog.hash = txHash
            cardDialog.openForSigning()
        } else {
            passwordDialog.openForSigning()
        }
    }

    // By its file: the main window's folder imports this one.
    Loader {
        id: cardSigningDialog
        source: "../main_module/SigningDialog.qml"
        onLoaded: {
            item.parent = Qt.binding(function() { return root.dialogParent })
            item.mainModule = Qt.binding(function() { return root.mainModule })
        }
    }
    Connections {
        target: cardSigningDialog.item
        ignoreUnknownSignals: true
        function onSigned(signature) { root.signed(signature) }
        function onCancelled() { root.cancelled() }
    }
    SendPasswordDialog {
        id: passwordDialog
        parent: root.dialogParent
        mainModule: root.mainModule
        hash: root.hash
        address: root.address
        summary: root.summary
        onSigned: function(signature) { root.signed(signature) }
        onCancelled: root.cancelled()
    }
}
