// The interface's colours, spacing and fonts, shared by every view. The colours come in
// a light and a dark set; `appearance` ("system", "light" or "dark") picks one, and
// "system" follows the lightness of the platform's window colour.
pragma Singleton
import QtQuick

QtObject {
    id: theme

    // The stored choice of the user (appearanceSettings.appearance); ThemeFollower keeps it.
    property string appearance: "system"
    // The platform's colours, read for "system".
    readonly property SystemPalette platform: SystemPalette { colorGroup: SystemPalette.Active }
    readonly property bool platformDark: platform.window.hslLightness < 0.5
    readonly property bool dark: appearance === "dark" || (appearance !== "light" && platformDark)

    readonly property color background: dark ? "#16181d" : "#f4f5f7"
    readonly property color surface: dark ? "#22252d" : "#ffffff"
    // The bar of the sections, a shade apart from the section's own background.
    readonly property color sidebar: dark ? "#1d2026" : "#eceef2"
    readonly property color text: dark ? "#eceef3" : "#1b1d23"
    readonly property color mutedText: dark ? "#a3a8b8" : "#5c6070"
    readonly property color accent: dark ? "#5b76f0" : "#4360df"
    readonly property color accentText: "#ffffff"
    // The accent as a text colour over the background (links, the active section).
    readonly property color accentOnBackground: dark ? "#8fa2ff" : "#2a46c0"
    readonly property color danger: dark ? "#f05a63" : "#d0353f"
    readonly property color success: dark ? "#4cc27a" : "#2e9d57"
    readonly property color warning: dark ? "#e0a33a" : "#b7791f"
    readonly property color border: dark ? "#3a3e4a" : "#d6d9e0"
    readonly property color focus: dark ? "#8fa2ff" : "#2a46c0"
    // A row under the pointer, and the chosen row.
    readonly property color hover: dark ? Qt.rgba(1, 1, 1, 0.06) : Qt.rgba(0, 0, 0, 0.04)
    readonly property color selected: dark ? Qt.rgba(0.36, 0.46, 0.94, 0.28) : Qt.rgba(0.26, 0.38, 0.87, 0.14)
    // Unread counts: a filled badge.
    readonly property color badge: dark ? "#e5484d" : "#d93025"
    // Banners and notices by kind: information, success, error, waiting.
    readonly property color infoFill: dark ? "#2b2f3a" : "#f1f3f4"
    readonly property color successFill: dark ? "#1f3a2b" : "#e6f4ea"
    readonly property color errorFill: dark ? "#44262a" : "#fce8e6"
    readonly property color pendingFill: dark ? "#24304d" : "#e8f0fe"
    readonly property color noticeFill: dark ? "#40331f" : "#fff4e5"
    readonly property color shadow: dark ? Qt.rgba(0, 0, 0, 0.5) : Qt.rgba(0, 0, 0, 0.18)

    readonly property int spacing: 12
    readonly property int padding: 16
    readonly property int radius: 8
    readonly property int fieldWidth: 360

    readonly property int titleSize: 28
    readonly property int headingSize: 20
    readonly property int bodySize: 15
    readonly property int smallSize: 13

    // --- the message list ---
    // The widest the message list grows: lines of text stay readable in a wide window.
    readonly property int messageListMaxWidth: 960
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
    // The colour `top` painted over `base`, as one colour: a row shows its hover or marked
    // tint over its own in its own colour, without an item of its own for the tint.
    function over(base, top) {
        const a = top.a
        const b = base.a * (1 - a)
        const out = a + b
        if (out <= 0) return top
        return Qt.rgba((top.r * a + base.r * b) / out, (top.g * a + base.g * b) / out, (top.b * a + base.b * b) / out, out)
    }
    // The colour emoji font (Debian's fonts-noto-color-emoji), for the texts that show an
    // emoji on its own; other texts reach it through the font fallback.
    readonly property string emojiFamily: "Noto Color Emoji"
}
