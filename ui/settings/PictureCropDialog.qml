// Crops a picked picture to a square: the picture fits the frame, the square selection
// moves by dragging or with the arrow keys and grows or shrinks with + and -. "Use
// picture" hands the selection in the picture's own pixels to `cropped`; Escape or
// Cancel gives up.
import QtQuick
import "../controls"

VDialog {
    id: dialog
    objectName: "cropPictureDialog"

    // A file URL of the picture.
    property string source: ""

    signal cropped(string source, int aX, int aY, int bX, int bY)

    title: qsTr("Crop picture")
    initialFocus: selection

    // The part of the frame the picture covers, and picture pixels per frame pixel.
    readonly property real paintedLeft: (frame.width - picture.paintedWidth) / 2
    readonly property real paintedTop: (frame.height - picture.paintedHeight) / 2
    readonly property real picturePixels: picture.paintedWidth > 0 ? picture.implicitWidth / picture.paintedWidth : 1
    readonly property real largestSide: Math.min(picture.paintedWidth, picture.paintedHeight)

    function place(x, y, side) {
        const s = Math.max(Math.min(24, largestSide), Math.min(side, largestSide))
        selection.width = s
        selection.x = Math.max(paintedLeft, Math.min(x, paintedLeft + picture.paintedWidth - s))
        selection.y = Math.max(paintedTop, Math.min(y, paintedTop + picture.paintedHeight - s))
    }
    function reset() {
        place(paintedLeft + (picture.paintedWidth - largestSide) / 2,
              paintedTop + (picture.paintedHeight - largestSide) / 2, largestSide)
    }
    function resize(delta) {
        const centreX = selection.x + selection.width / 2
        const centreY = selection.y + selection.width / 2
        const side = selection.width + delta
        place(centreX - side / 2, centreY - side / 2, side)
    }
    function confirm() {
        if (picture.status !== Image.Ready) return
        const aX = Math.round((selection.x - paintedLeft) * picturePixels)
        const aY = Math.round((selection.y - paintedTop) * picturePixels)
        const side = Math.round(selection.width * picturePixels)
        dialog.cropped(dialog.source, aX, aY, aX + side, aY + side)
        dialog.close()
    }

    onOpened: reset()

    contentItem: Column {
        spacing: Theme.spacing

        Item {
            id: frame
            width: 320
            height: 320

            Image {
                id: picture
                objectName: "cropSourceImage"
                anchors.fill: parent
                source: dialog.source
                fillMode: Image.PreserveAspectFit
                onStatusChanged: if (status === Image.Ready) dialog.reset()
            }
            Rectangle {
                id: selection
                objectName: "cropSelection"
                height: width
                color: "transparent"
                border.width: 2
                border.color: activeFocus ? Theme.focus : Theme.accent
                activeFocusOnTab: true
                Accessible.role: Accessible.Graphic
                Accessible.name: qsTr("Crop area: the arrow keys move it, plus and minus change its size")
                Keys.onLeftPressed: dialog.place(x - 8, y, width)
                Keys.onRightPressed: dialog.place(x + 8, y, width)
                Keys.onUpPressed: dialog.place(x, y - 8, width)
                Keys.onDownPressed: dialog.place(x, y + 8, width)
                Keys.onPressed: function(event) {
                    if (event.key === Qt.Key_Plus || event.key === Qt.Key_Equal) {
                        dialog.resize(16)
                        event.accepted = true
                    } else if (event.key === Qt.Key_Minus) {
                        dialog.resize(-16)
                        event.accepted = true
                    }
                }
                Keys.onReturnPressed: dialog.confirm()
                Keys.onEnterPressed: dialog.confirm()
                KeyNavigation.tab: useButton

                MouseArea {
                    anchors.fill: parent
                    drag.target: selection
                    drag.minimumX: dialog.paintedLeft
                    drag.minimumY: dialog.paintedTop
                    drag.maximumX: dialog.paintedLeft + picture.paintedWidth - selection.width
                    drag.maximumY: dialog.paintedTop + picture.paintedHeight - selection.width
                    onPressed: selection.forceActiveFocus()
                }
            }
        }
        Row {
            spacing: Theme.spacing
            VButton {
                id: useButton
                objectName: "cropConfirmButton"
                primary: true
                text: qsTr("Use picture")
                enabled: picture.status === Image.Ready
                KeyNavigation.tab: cancelButton
                onClicked: dialog.confirm()
            }
            VButton {
                id: cancelButton
                objectName: "cropCancelButton"
                text: qsTr("Cancel")
                KeyNavigation.tab: selection
                onClicked: dialog.close()
            }
        }
    }
}
