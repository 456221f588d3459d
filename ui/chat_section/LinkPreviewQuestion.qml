// Above the composer: whether to show link previews of the typed text, for this message
// or always, or not now.
import QtQuick
import "../controls"

Rectangle {
    id: question
    // The input area's view (QML: chatSectionChatContentInputArea).
    required property var inputArea

    objectName: "askLinkPreviewBanner"
    visible: !!question.inputArea && question.inputArea.askToEnableLinkPreview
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
            height: showOnce.height
            verticalAlignment: Text.AlignVCenter
            text: qsTr("Show link previews?")
            wrapMode: Text.NoWrap
        }
        VButton {
            id: showOnce
            objectName: "showPreviewsOnceButton"
            text: qsTr("This message")
            primary: true
            onClicked: question.inputArea.setLinkPreviewEnabledForCurrentMessage(true)
        }
        VButton {
            objectName: "showPreviewsAlwaysButton"
            text: qsTr("Always")
            // From now on, this message included.
            onClicked: {
                question.inputArea.setLinkPreviewEnabledForCurrentMessage(true)
                question.inputArea.enableLinkPreview()
            }
        }
        VButton {
            objectName: "hidePreviewsButton"
            text: qsTr("Not now")
            onClicked: question.inputArea.setLinkPreviewEnabledForCurrentMessage(false)
        }
    }
}
