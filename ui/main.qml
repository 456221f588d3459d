// The window of the program. Until the modules' own screens exist it shows the
// program's state: the onboarding placeholder before a profile is open, then the
// loading placeholder of the logged-in window.
import QtQuick
import QtQuick.Window

Window {
    id: root

    // Root context properties appear while the program starts and loads; looking
    // them up through typeof keeps a missing one from being an error.
    readonly property bool onboarding: typeof onboardingModule !== "undefined" && !!onboardingModule
        && typeof mainModule === "undefined"
    readonly property bool loggedIn: typeof mainModule !== "undefined" && !!mainModule
    readonly property string profileName: loggedIn && typeof userProfile !== "undefined" && !!userProfile
        ? (userProfile.preferredName || userProfile.displayName || userProfile.username) : ""
    readonly property string cardState: typeof quilletChannelModule !== "undefined" && !!quilletChannelModule
        ? quilletChannelModule.quilletChannelState : ""

    width: 1024
    height: 720
    visible: true
    title: "Veltrix"

    Rectangle {
        anchors.fill: parent
        color: "#f4f5f7"

        Column {
            anchors.centerIn: parent
            spacing: 12

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Veltrix"
                font.pixelSize: 28
            }
            Text {
                objectName: "stateText"
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.loggedIn ? "Loading " + root.profileName + "..."
                    : root.onboarding ? "Welcome: create or restore a profile, or log in"
                    : "Starting..."
                font.pixelSize: 16
                color: "#5c6070"
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: root.cardState !== ""
                text: "Card: " + root.cardState
                font.pixelSize: 13
                color: "#5c6070"
            }
        }
    }
}
