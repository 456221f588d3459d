// The stickers button's mark: a sticker, a rounded sheet whose lower right corner is
// peeled back, drawn in the theme's text colour.
import QtQuick
import "../controls"

Canvas {
    id: icon
    implicitWidth: 20
    implicitHeight: 20
    opacity: icon.enabled ? 1.0 : 0.5
    readonly property color ink: Theme.text
    onInkChanged: requestPaint()

    onPaint: {
        const g = getContext("2d")
        g.reset()
        g.strokeStyle = icon.ink
        g.lineWidth = 1.8
        g.lineJoin = "round"
        g.lineCap = "round"
        // The sheet, its corner cut along the fold.
        g.beginPath()
        g.moveTo(6, 2)
        g.lineTo(14, 2)
        g.quadraticCurveTo(18, 2, 18, 6)
        g.lineTo(18, 11)
        g.lineTo(11, 18)
        g.lineTo(6, 18)
        g.quadraticCurveTo(2, 18, 2, 14)
        g.lineTo(2, 6)
        g.quadraticCurveTo(2, 2, 6, 2)
        g.stroke()
        // The peeled corner.
        g.beginPath()
        g.moveTo(18, 11)
        g.lineTo(14, 11)
        g.quadraticCurveTo(11, 11, 11, 14)
        g.lineTo(11, 18)
        g.stroke()
    }
}
