// A section's heading on the settings page.
import QtQuick
import "../controls"

VLabel {
    font.pixelSize: Theme.headingSize
    Accessible.role: Accessible.Heading
}
