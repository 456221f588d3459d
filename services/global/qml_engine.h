// The process-wide QML engine. Start-up configures it, the application controller
// loads the interface into it and destroys it at tear-down.
#pragma once

class QQmlApplicationEngine;
class QVariant;

namespace global {

// The engine, created on first use (also after destroyEngine).
QQmlApplicationEngine& getEngine();
// Destroys the engine and the objects of the interface it loaded.
void destroyEngine();
// Sets a root context property of the engine.
void setContextProperty(const char* name, const QVariant& value);

}  // namespace global
