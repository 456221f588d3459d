import QtQuick

// A page made from its file only while it is wanted, so that the window loads the page's
// types (and those of everything on it) at its first showing and not at its start. The
// page's properties are named in `bindings`, each with a function giving its value: the
// page is made with their values (required properties included) and keeps them bound.
// A page wanted as the loader is made (the section the logged-in window opens on) is made
// from the window's next frame on, in slices between frames, so that neither the window
// and the page together nor the page alone hold the window's thread for one long turn (in
// a window not shown, at once on the turn after); one wanted later (a section shown, a
// dialog opened) is made at once.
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
    // In slices between frames when `inSlices` is true, at once otherwise.
    function follow(inSlices) {
        if (!wanted) {
            if (String(source) !== "") source = ""
            return
        }
        if (item) return
        const values = {}
        for (const name in bindings) values[name] = bindings[name]()
        asynchronous = inSlices === true
        setSource(file, values)
    }
    // Set once the loader is made.
    property bool made: false
    onWantedChanged: if (made) follow()
    Component.onCompleted: {
        made = true
        if (wanted) followLater()
    }
    // On the turn after the loader's making, once it is in its window.
    function followLater() {
        // Qt 6.4's linter types Qt.callLater as a plain property here.
        // qmllint disable type
        Qt.callLater(function() { lazyPage.followAfterFrame() })
        // qmllint enable type
    }
    // Once the shown window has prepared its next frame (at once in a window not shown).
    function followAfterFrame() {
        const window = Window.window
        if (!window || !window.visible) {
            follow()
            return
        }
        nextFrame.target = window
        window.update()
    }
    Connections {
        id: nextFrame
        target: null
        function onAfterAnimating() {
            nextFrame.target = null
            lazyPage.follow(true)
        }
    }
    onLoaded: {
        for (const name in bindings) item[name] = Qt.binding(bindings[name])
    }
}
