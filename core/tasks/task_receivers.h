// The live-receiver registry: task results reach QObjects only through a handle
// that the main thread looks up here. A receiver deleted while its task runs is
// gone from the registry, so its result is dropped instead of being delivered to
// a dead address. Handles start at 1 and are never reused.
#pragma once

#include <cstdint>
#include <string>

class QObject;
class QString;

// The object's handle, registering it on first use. Call on the object's thread.
std::uint64_t taskReceiverHandle(QObject* receiver);

// The object behind a handle, or null when it has been deleted or never existed.
QObject* liveTaskReceiver(std::uint64_t handle);

// Posts one call of `slot` with `text` to the receiver behind `handle`; callable
// from any thread. On the main thread the receiver is looked up; a gone receiver
// or an unknown slot gets nothing (the latter is logged), and an exception out of
// the slot is logged and ends there. Nothing is posted once the application quits.
void postToTaskReceiver(std::uint64_t handle, std::string slot, QString text);
