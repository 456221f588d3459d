// Above the composer: whether to show link previews of the typed text, for this message
// or always, or not now. It names the site of the link (or the number of links), as
// nothing of them is fetched before the answer.
import QtQuick
import Veltrix.Chat
import "../controls"

Rectangle {
    id: question
    // The input area's view (QML: chatSectionChatContentInputArea).
    required property var inputArea

    objectName: "askLinkPreviewBanner"
    visible: !!question.inputArea && question.inputArea.askToEnableLinkPreview
    // The links of the text, read again each time the question comes up.
    // Read only while the question shows: each chat opened hands the composer another input
    // area, whose links a hidden question would gather for nothing.
    readonly property var urls: visible && question.inputArea ? question.inputArea.urlsModel : null
    readonly property var links: visible && question.urls && question.urls.count >= 0
        ? ModelRows.values(question.urls, "url") : []
    function hostOf(url) {
        const match = /^[a-z][a-z0-9+.-]*:\/\/([^\/?#:@\s]+)/i.exec(String(url))
        return match ? match[1] : String(url)
    }
    height: visible ? askRow.implicitHeight + Theme.spacing : 0
    radius: Theme.radius
    color: Theme.background
    Accessible.role: Accessible.Pane
    Accessible.name: askText.text

    // The question and its answers wrap in a narrow composer.
    Flow {
        id: askRow
        anchors.verticalCenter: parent.verticalCenter
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: Theme.spacing / 2
        spacing: Theme.spacing / 2
        VLabel {
            id: askText
            objectName: "askLinkPreviewText"
            height: showOnce.height
            verticalAlignment: Text.AlignVCenter
            text: question.links.length === 1 ? qsTr("Show a preview of %1?").arg(question.hostOf(question.links[0]))
                : question.links.length > 1 ? qsTr("Show previews of %1 links?").arg(question.links.length)
                : qsTr("Show link previews?")
            elide: Text.ElideMiddle
            width: Math.min(implicitWidth, askRow.width)
            wrapMode: Text.NoWrap
        }
        VButton {
            id: showOnce
            objectName: "showPreviewsOnceButton"
            text: qsTr("This message")
            compact: true
            primary: true
            onClicked: question.inputArea.setLinkPreviewEnabledForCurrentMessage(true)
        }
        VButton {
            objectName: "showPreviewsAlwaysButton"
            text: qsTr("Always")
            compact: true
            // From now on, this message included.
            onClicked: {
                question.inputArea.setLinkPreviewEnabledForCurrentMessage(true)
                question.inputArea.enableLinkPreview()
            }
        }
        VButton {
            objectName: "hidePreviewsButton"
            text: qsTr("Not now")
            compact: true
            onClicked: question.inputArea.setLinkPreviewEnabledForCurrentMessage(false)
        }
    }
}
