// One entry of an OverflowRow: a button while the row has room for it, an entry of the
// row's More menu when not. Both trigger it the same way.
import QtQml

QtObject {
    // The objectName of its button; its menu entry is named `name` + "MenuEntry".
    property string name
    property string text
    property string accessibleName: text
    // What its menu entry reads where its button's text is a symbol; its text otherwise.
    property string menuText: text
    // The narrowest its button is: narrower than the common minimum for a symbol.
    property real minimumWidth: 64
    // The file of a mark its button draws in place of its text (a symbol that is no
    // character); none when empty.
    property url icon
    property bool enabled: true
    // Offered at all; an entry that is not takes no place in the row or the menu.
    property bool shown: true
    // The tab whose page shows (in a row of tabs): drawn filled, checked in the menu.
    property bool selected: false

    signal triggered()

    function trigger() {
        if (enabled && shown) triggered()
    }
}
