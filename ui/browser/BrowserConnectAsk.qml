// A page's request for the wallet's account, put to the user one at a time in the order
// they came: Allow hands the page the account, Cancel, Escape or closing refuses it.
// The host and the address are shown as the page and the wallet name them, the host's
// control and formatting characters as visible marks.
import QtQuick
import Veltrix.Chat
import "../controls"

// Fills the Browser, so that the question stands centred over it.
Item {
    id: ask

    // The wallet as pages see it; may be missing.
    required property DappProvider provider

    // Requests waiting for the user: {channel, host, address}.
    property var queue: []
    property var asked: null

    function showNext() {
        if (asked || queue.length === 0) return
        asked = queue.shift()
        connectDialog.answered = false
        connectDialog.open()
    }

    Connections {
        target: ask.provider
        function onConnectRequested(channel, host, address) {
            ask.queue.push({ channel: channel, host: host, address: address })
            ask.showNext()
        }
    }

    ConfirmDialog {
        id: connectDialog
        property bool answered: false
        title: ask.asked ? qsTr("Connect to %1").arg(ShownText.line(ask.asked.host)) : ""
        question: ask.asked
                  ? qsTr("%1 asks to see your wallet account %2. Allow it?").arg(ShownText.line(ask.asked.host)).arg(ask.asked.address) : ""
        confirmText: qsTr("Allow")
        confirmByDefault: false
        destructive: false
        objectName: "connectDialog"
        questionName: "connectQuestion"
        confirmName: "connectAllowButton"
        cancelName: "connectDenyButton"
        onConfirmed: {
            answered = true
            if (ask.provider && ask.asked) ask.provider.answerConnect(ask.asked.channel, true)
        }
        onClosed: {
            if (!answered && ask.provider && ask.asked) ask.provider.answerConnect(ask.asked.channel, false)
            ask.asked = null
            Qt.callLater(function() { ask.showNext() })
        }
    }
}
