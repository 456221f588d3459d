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

    // --- the message list ---
    // The colours of people without a picture, by the colour id their key gives (0 to 11).
    readonly property var userColors: ["#4360df", "#887af9", "#d37ef4", "#51d0f0", "#26a69a", "#7cda00",
                                       "#f6af3c", "#ff7d46", "#e95460", "#c78f67", "#00897b", "#5c6bc0"]
    function userColor(colorId) {
        const n = userColors.length
        return userColors[((Number(colorId) % n) + n) % n || 0]
    }
    // Own messages carry a tint; a hovered row and the marked row (a followed quote, the
    // keyboard's current one) more of it.
    readonly property color ownMessageTint: dark ? Qt.rgba(0.26, 0.38, 0.87, 0.16) : Qt.rgba(0.26, 0.38, 0.87, 0.07)
    readonly property color hoverTint: dark ? Qt.rgba(1, 1, 1, 0.06) : Qt.rgba(0, 0, 0, 0.04)
    readonly property color markedTint: Qt.rgba(0.26, 0.38, 0.87, dark ? 0.30 : 0.16)
    // The colour emoji font (Debian's fonts-noto-color-emoji), for the texts that show an
    // emoji on its own; other texts reach it through the font fallback.
    readonly property string emojiFamily: "Noto Color Emoji"
}
