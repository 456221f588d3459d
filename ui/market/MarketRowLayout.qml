// The columns of one leaderboard line, shared by the column titles and the rows, so
// that both line up: rank, name (with the symbol), price, 24 h change, market cap and
// volume. Every text is plain text: names come from the market data.
import QtQuick
import "../controls"

Item {
    id: line

    property string rank
    property string name
    property string symbol
    property string price
    property string change
    property color changeColor: Theme.text
    property string marketCap
    property string volume
    // The column titles are muted.
    property bool muted: false

    readonly property color textColor: muted ? Theme.mutedText : Theme.text
    implicitHeight: 28

    VLabel {
        x: Theme.spacing
        width: 36
        anchors.verticalCenter: parent.verticalCenter
        text: line.rank
        color: line.textColor
        wrapMode: Text.NoWrap
    }
    VLabel {
        x: 84
        width: line.width * 0.34 - 84
        anchors.verticalCenter: parent.verticalCenter
        text: line.symbol !== "" ? line.name + "  " + line.symbol : line.name
        color: line.textColor
        wrapMode: Text.NoWrap
        elide: Text.ElideRight
    }
    VLabel {
        x: line.width * 0.34
        width: line.width * 0.17
        anchors.verticalCenter: parent.verticalCenter
        horizontalAlignment: Text.AlignRight
        text: line.price
        color: line.textColor
        wrapMode: Text.NoWrap
    }
    VLabel {
        x: line.width * 0.51
        width: line.width * 0.13
        anchors.verticalCenter: parent.verticalCenter
        horizontalAlignment: Text.AlignRight
        text: line.change
        color: line.muted ? line.textColor : line.changeColor
        wrapMode: Text.NoWrap
    }
    VLabel {
        x: line.width * 0.64
        width: line.width * 0.17
        anchors.verticalCenter: parent.verticalCenter
        horizontalAlignment: Text.AlignRight
        text: line.marketCap
        color: line.textColor
        wrapMode: Text.NoWrap
    }
    VLabel {
        x: line.width * 0.81
        width: line.width * 0.17
        anchors.verticalCenter: parent.verticalCenter
        horizontalAlignment: Text.AlignRight
        text: line.volume
        color: line.textColor
        wrapMode: Text.NoWrap
    }
}
