// The links of the profile showcase on its settings page: the links everyone sees, each
// with Remove, and the fields that add one (a name and a web address, http or https).
// Link texts are the user's and shown as plain text.
pragma ComponentBehavior: Bound
import QtQuick
import "../controls"

Column {
    id: page

    // The showcase settings (ShowcaseSettings) whose links these are.
    required property var showcase

    spacing: Theme.spacing

    VLabel {
        width: page.width
        color: Theme.mutedText
        text: qsTr("Links everyone sees on your profile.")
    }
    Repeater {
        model: page.showcase.shownLinks()
        delegate: Row {
            id: linkRow
            required property var modelData
            required property int index
            objectName: "showcaseLink_" + index
            spacing: Theme.spacing
            VLabel {
                anchors.verticalCenter: parent.verticalCenter
                width: page.width - removeLink.width - Theme.spacing
                text: linkRow.modelData.text + "  " + linkRow.modelData.url
                textFormat: Text.PlainText
                elide: Text.ElideRight
            }
            VButton {
                id: removeLink
                objectName: "removeShowcaseLink_" + linkRow.index
                compact: true
                text: qsTr("Remove")
                Accessible.name: qsTr("Remove the link %1").arg(linkRow.modelData.text)
                onClicked: page.showcase.removeLink(linkRow.index)
            }
        }
    }
    // The name, the address and Add link share the page's width: Add link as wide as its
    // words, the name up to 160 px and the address the rest, so that the row stays inside
    // a narrow page.
    Row {
        readonly property real fieldsWidth: page.width - addLink.width - 2 * Theme.spacing
        id: addRow
        spacing: Theme.spacing
        VTextField {
            id: linkText
            objectName: "showcaseLinkText"
            width: Math.min(160, Math.round(addRow.fieldsWidth * 0.4))
            placeholderText: qsTr("Name")
            Accessible.name: qsTr("Link name")
        }
        VTextField {
            id: linkUrl
            objectName: "showcaseLinkUrl"
            width: addRow.fieldsWidth - linkText.width
            placeholderText: "https://"
            Accessible.name: qsTr("Link address")
            onAccepted: if (addLink.enabled) addLink.clicked()
        }
        VButton {
            id: addLink
            objectName: "addShowcaseLink"
            compact: true
            text: qsTr("Add link")
            enabled: linkText.text.trim().length > 0 && page.showcase.isWebAddress(linkUrl.text.trim())
            onClicked: {
                page.showcase.addLink(linkText.text, linkUrl.text)
                linkText.text = ""
                linkUrl.text = ""
            }
        }
    }
}
