// Gets a dapp request signed: asks the wallet-connect controller to prepare the hash,
// opens the main window's signing dialog (password or card PIN) when the controller
// asks for a signature for this request, and hands back what the controller answers
// for it: `done(data)` with the signature or transaction hash, or "" when nothing was
// signed (a refused password, a cancel, a failure), with `refusal` then holding the
// backend's reason when it refused what was asked (typed data it cannot read).
import QtQuick
import Veltrix.Chat
import QtQuick.Window

Item {
    id: root

    // walletSection.walletConnectController and the main module's view.
    property var walletConnect: null
    property MainModuleView mainModule: null
    // The label of the dapp's session and the request's id the answers carry.
    property string topic: "dapp-connector"
    property string requestId: ""
    property bool busy: false
    property string reason: ""
    property string refusal: ""
    // Set while the controller is asked: it announces the signature it needs before the
    // call returns, and only that announcement is this request's.
    property bool asking: false

    signal done(string data)

    function ask(call) {
        if (!walletConnect) return done("")
        busy = true
        reason = ""
        refusal = ""
        asking = true
        call()
        asking = false
    }
    function signMessage(address, message) {
        ask(function() { walletConnect.signMessage(topic, requestId, address, message) })
    }
    function signTypedData(address, typedDataJson, chainId, legacy) {
        ask(function() { walletConnect.safeSignTypedData(topic, requestId, address, typedDataJson, chainId, legacy) })
    }
    function signTransaction(address, chainId, txJson) {
        ask(function() { walletConnect.signTransaction(topic, requestId, address, chainId, txJson) })
    }
    function sendTransaction(address, chainId, txJson) {
        ask(function() { walletConnect.sendTransaction(topic, requestId, address, chainId, txJson) })
    }

    Loader {
        id: signingDialog
        source: "../../main_module/SigningDialog.qml"
        onLoaded: {
            // Centred in the window, over the request's own dialog.
            item.parent = Qt.binding(function() { return root.Window.window ? root.Window.window.contentItem : root })
            item.mainModule = Qt.binding(function() { return root.mainModule })
        }
    }
    Connections {
        target: signingDialog.item
        ignoreUnknownSignals: true
        function onSigned(signature) { if (root.reason !== "" && root.walletConnect) root.walletConnect.onSigningResult(root.reason, signature) }
        function onCancelled() { if (root.reason !== "" && root.walletConnect) root.walletConnect.onSigningResult(root.reason, "") }
    }
    Connections {
        target: root.walletConnect
        ignoreUnknownSignals: true
        function onSigningRequested(reason, keyUid, hash, path, address) {
            if (!root.busy || !root.asking || reason !== "wallet-connect-" + root.requestId) return
            root.reason = reason
            const dialog = signingDialog.item
            if (!dialog) return root.walletConnect.onSigningResult(reason, "")
            dialog.keyUid = keyUid
            dialog.path = path
            dialog.address = address
            dialog.hash = hash
            dialog.openForSigning()
        }
        function onSigningRefused(topic, id, reason) {
            if (root.busy && topic === root.topic && id === root.requestId) root.refusal = reason
        }
        function onSigningResultReceived(topic, id, data) {
            if (!root.busy || topic !== root.topic || id !== root.requestId) return
            root.busy = false
            root.reason = ""
            root.done(data)
        }
    }
}
