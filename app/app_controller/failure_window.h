// The window that tells a person why the program must end (a profile that cannot be
// opened): someone who started it from the desktop sees the reason, not only a
// window that closes. OK, Enter or closing the window ends the program through the
// engine's exit with code 1.
#pragma once

#include <QString>

class QObject;
class QQmlEngine;

// Shows the message in a window of the engine; acknowledging it calls Qt.exit(1),
// which the application engine turns into the event loop's exit code. Null when the
// window cannot be made (the caller then ends the program itself).
QObject* showFailureWindow(QQmlEngine& engine, const QString& message);
