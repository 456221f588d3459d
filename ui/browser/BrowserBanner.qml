// Why an address was refused, over the pages until closed or another address opens;
// it takes no room while there is nothing to say.
import QtQuick
import Veltrix.Chat
import QtQuick.Layouts
import "../controls"

Rectangle {
    id: banner

    // What to say; "" hides the banner.
    required property string message

    signal closeRequested()

    objectName: "browserBanner"
    visible: message !== ""
    color: Theme.errorFill
    Layout.preferredHeight: visible ? bannerRow.implicitHeight + Theme.spacing : 0
    RowLayout {
        id: bannerRow
        anchors.fill: parent
        anchors.leftMargin: Theme.spacing
        anchors.rightMargin: Theme.spacing / 2
        VLabel {
            objectName: "browserBannerText"
            text: ShownText.line(banner.message)
            color: Theme.danger
            Layout.fillWidth: true
        }
        IconButton {
            objectName: "closeBannerButton"
            text: qsTr("Close")
            glyph: "\u00d7"
            onClicked: banner.closeRequested()
        }
    }
}
