// The window of the program: the onboarding screens before a profile is open,
// then the logged-in window.
import QtQuick
import QtQuick.Window
import Veltrix.Chat
import "controls"

Window {
    id: root
    objectName: "mainWindow"

    // The objects the program hands the window; each appears (is no longer null) once
    // its module has loaded, and a test's window may go without most of them.
    required property RootViews views
    readonly property bool onboarding: !!views.onboardingModule && !loggedIn
    readonly property bool loggedIn: !!views.mainModule
    readonly property UserProfile user: views.userProfile
    readonly property string profileName: loggedIn && user
        ? (user.preferredName || user.displayName || user.username) : ""
    readonly property QuilletChannelView cardChannel: views.quilletChannelModule
    readonly property string cardState: cardChannel ? cardChannel.quilletChannelState : ""

    // The window comes back as the user left it: its size and place, and whether it
    // was maximised or full screen, are kept in the installation's settings.
    readonly property LocalAppSettings windowSettings: views.localAppSettings
    // Qt's application object of a Qt Quick program, which lists the screens.
    readonly property var application: Qt.application
    // How the window was shown last while not minimised, for bringing it back.
    property int shownVisibility: Window.Windowed
    // The window's state as the settings hold it, or as a start without one placed the
    // window (which the next start would do again): only a change from it is written.
    // Each write of the settings file waits for the disk twice, and a first start ended
    // at once would otherwise wait for four.
    property rect keptPlace
    property int keptVisibility: Window.Windowed

    function restoreWindowState() {
        const place = windowSettings ? windowSettings.geometry : undefined
        if (place && place.width >= root.minimumWidth && place.height >= root.minimumHeight && fitsSomeScreen(place)) {
            root.x = place.x
            root.y = place.y
            root.width = place.width
            root.height = place.height
        } else {
            placeOnPrimaryScreen()
        }
        keptPlace = Qt.rect(root.x, root.y, root.width, root.height)
        const saved = windowSettings ? windowSettings.visibility : Window.Windowed
        keptVisibility = saved
        shownVisibility = saved === Window.Maximized || saved === Window.FullScreen ? saved : Window.Windowed
        root.visibility = shownVisibility
    }

    // The first start (or a place on a screen that is gone): centred on the primary screen,
    // at a size that leaves some of the screen around it.
    function placeOnPrimaryScreen() {
        const screens = root.application.screens
        if (screens.length === 0) return
        const s = screens[0]
        const availableWidth = s.desktopAvailableWidth > 0 ? Math.min(s.width, s.desktopAvailableWidth) : s.width
        const availableHeight = s.desktopAvailableHeight > 0 ? Math.min(s.height, s.desktopAvailableHeight) : s.height
        root.width = Math.max(root.minimumWidth, Math.min(1280, Math.round(availableWidth * 0.9)))
        root.height = Math.max(root.minimumHeight, Math.min(860, Math.round(availableHeight * 0.9)))
        root.x = s.virtualX + Math.round((s.width - root.width) / 2)
        root.y = s.virtualY + Math.round((s.height - root.height) / 2)
    }

    function shown(value) {
        return value === Window.Windowed || value === Window.Maximized || value === Window.FullScreen
    }

    // A place on a screen that is no longer there is not restored.
    function fitsSomeScreen(rect) {
        const screens = root.application.screens
        for (let i = 0; i < screens.length; ++i) {
            const s = screens[i]
            const across = Math.min(rect.x + rect.width, s.virtualX + s.width) - Math.max(rect.x, s.virtualX)
            const down = Math.min(rect.y + rect.height, s.virtualY + s.height) - Math.max(rect.y, s.virtualY)
            if (across >= 64 && down >= 32) return true
        }
        return false
    }

    // The size and place are those of the normal window, so that a maximised
    // window comes back maximised over the size it had before.
    function saveWindowState() {
        saveTimer.stop()
        if (!windowSettings) return
        if (root.visibility === Window.Windowed && (root.x !== keptPlace.x || root.y !== keptPlace.y
                || root.width !== keptPlace.width || root.height !== keptPlace.height)) {
            keptPlace = Qt.rect(root.x, root.y, root.width, root.height)
            windowSettings.geometry = keptPlace
        }
        if (shown(root.visibility) && root.visibility !== keptVisibility) {
            keptVisibility = root.visibility
            windowSettings.visibility = keptVisibility
        }
    }

    // Another start of the program on this data folder brings this window to the front.
    function bringToFront() {
        if (!shown(root.visibility)) root.visibility = shownVisibility
        // Headless platforms have nothing to raise the window above (and say so).
        if (Qt.platform.pluginName !== "offscreen" && Qt.platform.pluginName !== "minimal") root.raise()
        root.requestActivate()
    }

    width: 1024
    height: 720
    minimumWidth: 360
    minimumHeight: 240
    title: root.loggedIn && root.profileName !== "" ? "Veltrix - " + root.profileName : "Veltrix"

    Component.onCompleted: restoreWindowState()
    Component.onDestruction: if (saveTimer.running) saveWindowState()
    onClosing: saveWindowState()
    onXChanged: saveTimer.restart()
    onYChanged: saveTimer.restart()
    onWidthChanged: saveTimer.restart()
    onHeightChanged: saveTimer.restart()
    onVisibilityChanged: {
        if (shown(root.visibility)) shownVisibility = root.visibility
        saveTimer.restart()
    }

    Timer {
        id: saveTimer
        interval: 500
        onTriggered: root.saveWindowState()
    }

    // The installation's appearance, and the palette of the controls that read it. The
    // first frame shows no control, so the palette is painted once it is drawn.
    ThemeFollower {
        settings: root.views.appearanceSettings
        window: root.firstFrameShown ? root : null
    }

    // Ctrl+Q quits, keeping the window's place as closing it does: in this window from
    // the start, and from any of the program's windows once the first frame is drawn.
    // The first look-up of a value of the Qt namespace by its name reads the namespace's
    // whole table of names (about 1,500), which neither the first frame nor the work
    // that follows it need wait for: the context is given by its value.
    Shortcut {
        id: quitShortcut
        objectName: "quitShortcut"
        sequence: "Ctrl+Q"
        onActivated: {
            root.saveWindowState()
            Qt.quit()
        }
    }

    Connections {
        target: root.views.singleInstance
        function onSecondInstanceDetected() { root.bringToFront() }
    }

    // What the window holds below its header loads once the window has drawn its first
    // frame, so that the frame shares the start with none of it: the onboarding screens
    // compile and load Qt Quick Controls on the engine's loader thread.
    property bool firstFrameShown: false
    // Qt.ApplicationShortcut
    readonly property int applicationShortcutContext: 2
    Connections {
        target: root
        enabled: !root.firstFrameShown
        function onFrameSwapped() {
            root.firstFrameShown = true
            quitShortcut.context = root.applicationShortcutContext
            content.show()
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background

        // The logged-in window gives the whole window to its sections.
        Column {
            id: header
            visible: !root.loggedIn
            height: visible ? implicitHeight : 0
            anchors.top: parent.top
            anchors.topMargin: 32
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 8

            VLabel {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Veltrix"
                font.pixelSize: Theme.titleSize
            }
            // While the onboarding screens show, each says what it is for under its own
            // title: the state line would only repeat it. The line and the card's state
            // have their labels made only while they show: a hidden text still loads its
            // font at its own size, and the first frame of the welcome would wait for two
            // sizes that it does not show.
            Loader {
                id: stateLine
                objectName: "stateText"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: !root.onboarding || root.loggedIn
                active: visible
                readonly property string text: root.loggedIn ? "Loading " + root.profileName + "..."
                    : root.onboarding ? "Welcome: create or restore a profile, or log in"
                    : "Starting..."
                sourceComponent: VLabel {
                    text: stateLine.text
                    color: Theme.mutedText
                }
            }
            Loader {
                objectName: "cardStateLine"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: root.cardState !== ""
                active: visible
                sourceComponent: VLabel {
                    text: "Card: " + root.cardState
                    font.pixelSize: Theme.smallSize
                    color: Theme.mutedText
                }
            }
        }

        // The onboarding screens, or the logged-in window once a profile is open,
        // each loaded from its file when it is first shown: the start neither reads
        // nor compiles the logged-in window's many files. The onboarding screens
        // load asynchronously, with Qt Quick Controls' style: the window is drawn
        // with its header at once and the screen follows a few frames later.
        Loader {
            id: content
            objectName: "contentLoader"
            anchors.top: root.loggedIn ? parent.top : header.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            focus: true

            // What the loader holds: "main", "onboarding" or "".
            property string shown: ""

            // A screen that does not load leaves the window without a way on: the
            // program ends with a failure (the reasons are in the log), as it does
            // when the window itself does not load.
            onStatusChanged: if (status === Loader.Error) Qt.exit(1)

            function show() {
                if (!root.firstFrameShown) return
                const wanted = root.loggedIn ? "main" : root.onboarding ? "onboarding" : ""
                if (wanted === shown) return
                shown = wanted
                // What the loader holds or is still loading goes first: a loader
                // made synchronous finishes an unfinished load at once, without the
                // properties given for it.
                source = ""
                asynchronous = wanted === "onboarding"
                if (wanted === "main") {
                    // The module is read from the views themselves: a property of the
                    // window's that follows it may not have caught up yet as the view is
                    // made, and a view made without its module would make the page it
                    // opens on within its own making once the module came.
                    setSource(Qt.resolvedUrl("main_module/MainView.qml"), {
                        objectName: "mainView",
                        mainModule: Qt.binding(() => root.views.mainModule),
                        views: root.views,
                        profileName: Qt.binding(() => root.profileName),
                        focus: true
                    })
                } else if (wanted === "onboarding") {
                    setSource(Qt.resolvedUrl("onboarding/OnboardingView.qml"), {
                        objectName: "onboardingView",
                        module: Qt.binding(() => root.views.onboardingModule),
                        keychain: Qt.binding(() => root.views.systemKeychain),
                        focus: true
                    })
                }
            }
        }
    }

    // The card prompt, over whatever the window shows: any card operation that waits for
    // a reader or a card asks for it there, from the onboarding as from Send, the
    // signing dialog or the card dialogs. Made the first time it is needed, so that the
    // start loads none of the controls it uses.
    readonly property bool cardAwaited: cardState === "waiting-for-card" || cardState === "waiting-for-reader"
    onCardAwaitedChanged: {
        if (cardAwaited && !cardPrompt.item)
            cardPrompt.setSource(Qt.resolvedUrl("quillet/CardPrompt.qml"),
                                 { parent: root.contentItem, channel: root.cardChannel })
    }
    Loader {
        id: cardPrompt
        objectName: "cardPromptLoader"
    }

    onLoggedInChanged: content.show()
    onOnboardingChanged: content.show()
}
