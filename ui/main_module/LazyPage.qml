import QtQuick

// A page made from its file only while it is wanted, so that the window loads the page's
// types (and those of everything on it) at its first showing and not at its start. The
// page's properties are named in `bindings`, each with a function giving its value: the
// page is made with their values (required properties included) and keeps them bound.
Loader {
    id: lazyPage

    // The page's file, relative to the file that declares this loader.
    required property url file
    // While it holds the page is there; once it no longer does, the page goes.
    required property bool wanted
    property var bindings: ({})

    // Makes the page if it is not made yet (a dialog at its first opening), and hands it.
    function popup() {
        wanted = true
        return item
    }
    function follow() {
        if (!wanted) {
            if (String(source) !== "") source = ""
            return
        }
        if (item) return
        const values = {}
        for (const name in bindings) values[name] = bindings[name]()
        setSource(file, values)
    }
    onWantedChanged: follow()
    Component.onCompleted: follow()
    onLoaded: {
        for (const name in bindings) item[name] = Qt.binding(bindings[name])
    }
}
