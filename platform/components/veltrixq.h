// The QML component library's C calls, built on Qt. All are called on the Qt main
// thread except veltrixq_invoke_method_queued, which any thread may call. Handles are
// plain QObject pointers owned by the library until their delete call.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
class QObject;
class QQmlEngine;
extern "C" {
#else
typedef struct QObject QObject;
typedef struct QQmlEngine QQmlEngine;
#endif

// Receives every Qt message on the thread that raised it: the QtMsgType value, the
// message, the category, the source file and function (each may be null), the line.
typedef void (*VeltrixqMessageHandler)(int type, const char* message, const char* category, const char* file,
                                       const char* function, int line);

// Prepares the embedded web engine (shared graphics contexts); call before the
// application object is made. No web engine process starts until a page is opened.
void veltrixq_initializeWebEngine(void);

// Whether the web engine can show pages in this process: 0 when the process runs as root
// with the engine's sandbox on (the engine would end the whole process at the first
// page), 1 otherwise (web_engine_sandbox.h).
int veltrixq_webPagesCanOpen(void);

// Routes Qt's messages to handler (replacing any earlier handler; null restores Qt's own).
void veltrixq_installMessageHandler(VeltrixqMessageHandler handler);

// Gives the engine a network access factory whose managers cache in a disk cache at
// cacheDir, bounded to maxCacheBytes. Call before the engine makes its first request.
void veltrixq_setupNetworkAccessManagerFactory(QQmlEngine* engine, const char* cacheDir, int64_t maxCacheBytes);

// Installs an incubation controller for asynchronous QML creation: while objects are
// incubating, a timer ticks every frame (16 ms) and incubates for sliceMs; once
// incubation has stayed busy for boostAfterMs, each tick incubates for
// sliceMs * boostFactor until nothing is left. Start-up passes 12, 300, 2.
void veltrixq_installBoostedIncubationController(QQmlEngine* engine, int sliceMs, int boostAfterMs, int boostFactor);

// Registers the library's QML module "VeltrixQ" 1.0 (so `import VeltrixQ 1.0` resolves).
void veltrixq_registerQmlTypes(void);

// Posts one call of receiver's slot (or invokable) named slot, with argument as its only
// QString parameter, to the receiver's thread, and returns at once. Both texts are
// copied; a null receiver or slot does nothing. A receiver deleted before the call runs
// receives nothing.
void veltrixq_invoke_method_queued(void* receiver, const char* slot, const char* argument);

// The URL-scheme handler: a QObject with the signal urlActivated(QString) that fires for
// each veltrix-app:// URL given to the program by the OS (a FileOpen event) or opened
// inside it (QDesktopServices::openUrl).
QObject* veltrixq_urlscheme_create(void);
// Makes handler the process's instance: it receives URLs opened inside the program.
void veltrixq_urlscheme_set_instance(QObject* handler);
// Filters the application's FileOpen events into handler's urlActivated.
void veltrixq_urlscheme_install_event_filter(QObject* handler);
void veltrixq_urlscheme_delete(QObject* handler);

// The OS notification object: a QObject with the signal notificationClicked(QString)
// and the invokable showNotification(title, message, identifier). Without a desktop
// notification service it writes each notification as an info line of the category
// "veltrixq.osnotification".
QObject* veltrixq_osnotification_create(void);
void veltrixq_osnotification_delete(QObject* notification);
// Shows count as the application's badge (0 clears it).
void veltrixq_osnotification_show_badge_notification(QObject* notification, int count);

#ifdef __cplusplus
}
#endif
