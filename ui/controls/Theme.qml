// The interface's colours, spacing and fonts, shared by every view.
pragma Singleton
import QtQuick

QtObject {
    property bool dark: false

    readonly property color background: dark ? "#1b1d23" : "#f4f5f7"
    readonly property color surface: dark ? "#262932" : "#ffffff"
    readonly property color text: dark ? "#eceef3" : "#1b1d23"
    readonly property color mutedText: dark ? "#a3a8b8" : "#5c6070"
    readonly property color accent: "#4360df"
    readonly property color accentText: "#ffffff"
    readonly property color danger: "#d0353f"
    readonly property color border: dark ? "#3a3e4a" : "#d6d9e0"
    readonly property color focus: "#2a46c0"

    readonly property int spacing: 12
    readonly property int padding: 16
    readonly property int radius: 8
    readonly property int fieldWidth: 360

    readonly property int titleSize: 28
    readonly property int headingSize: 20
    readonly property int bodySize: 15
    readonly property int smallSize: 13
}
