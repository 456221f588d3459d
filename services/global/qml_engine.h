// The process-wide QML engine. Start-up configures it, the application controller
// loads the interface into it and destroys it at tear-down.
#pragma once

#include <functional>

class QQmlApplicationEngine;
class QVariant;

namespace global {

// The engine, created on first use (also after destroyEngine).
QQmlApplicationEngine& getEngine();
// The engine if there is one (nothing is created).
QQmlApplicationEngine* existingEngine();
// Destroys the engine and the objects of the interface it loaded.
void destroyEngine();
// Sets a root context property of the engine, and tells the observer (the window's typed
// view of the root objects) its name.
void setContextProperty(const char* name, const QVariant& value);
// The one observer of setContextProperty; an empty function removes it.
void setContextPropertyObserver(std::function<void(const char* name)> observer);

}  // namespace global
