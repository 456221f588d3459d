// Keeps the theme on the user's stored appearance and paints a window's palette with the
// theme's colours, so that the controls that take their colours from the palette (menus,
// list entries, check boxes, tool tips, scroll bars) follow light and dark too.
import QtQuick

QtObject {
    id: follower

    // The installation's appearance (appearanceSettings), or none: then the theme follows the platform.
    property var settings: null
    // The window whose palette takes the theme's colours.
    property var window: null

    readonly property string stored: settings ? settings.appearance : "system"
    onStoredChanged: Theme.appearance = stored

    function paint() {
        if (!window) return
        const p = window.palette
        p.window = Theme.background
        p.windowText = Theme.text
        p.base = Theme.surface
        p.alternateBase = Theme.background
        p.text = Theme.text
        p.button = Theme.surface
        p.buttonText = Theme.text
        p.brightText = Theme.accentText
        p.highlight = Theme.accent
        p.highlightedText = Theme.accentText
        p.toolTipBase = Theme.surface
        p.toolTipText = Theme.text
        p.placeholderText = Theme.mutedText
        p.link = Theme.accentOnBackground
        p.light = Theme.surface
        p.midlight = Theme.border
        p.mid = Theme.border
        p.dark = Theme.mutedText
        p.shadow = Theme.shadow
    }

    readonly property bool dark: Theme.dark
    onDarkChanged: paint()
    onWindowChanged: paint()
    Component.onCompleted: {
        Theme.appearance = stored
        paint()
    }
}
