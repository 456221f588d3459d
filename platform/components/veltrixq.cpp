// The C calls of the component library over the Qt classes beside this file.
#include "platform/components/veltrixq.h"

#include <QByteArray>
#include <QMetaObject>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QString>
#include <QCoreApplication>
#include <QtQml/qqml.h>
#include <atomic>

#include <unistd.h>

#include "platform/components/boosted_incubation_controller.h"
#include "platform/components/disk_cache_network_factory.h"
#include "platform/components/os_notification.h"
#include "platform/components/url_scheme_handler.h"
#include "platform/components/web_engine_sandbox.h"

namespace {

std::atomic<VeltrixqMessageHandler> g_messageHandler{nullptr};

void forwardMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  VeltrixqMessageHandler handler = g_messageHandler.load();
  if (!handler) return;
  const QByteArray text = message.toUtf8();
  handler(static_cast<int>(type), text.constData(), context.category, context.file, context.function, context.line);
}

template <typename T>
T* as(QObject* object) {
  return qobject_cast<T*>(object);
}

}  // namespace

extern "C" {

void veltrixq_initializeWebEngine(void) {
  // What the web engine needs before the application object: contexts shared between
  // threads, which makes the application create the shared context it draws its pages
  // into, and OpenGL for Qt Quick. The engine's own libraries (over a hundred megabytes,
  // with half a million relocations and dozens of libraries behind them) are not linked
  // into the program: they load with the engine's QML module once the first page opens,
  // so a start that opens none never maps them.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  // A platform without OpenGL (offscreen, minimal) or a run that chose software drawing
  // keeps Qt Quick's software renderer; the pages then draw in software too.
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (platform.startsWith("offscreen") || platform.startsWith("minimal") || qgetenv("QT_QUICK_BACKEND") == "software")
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  else if (QQuickWindow::graphicsApi() != QSGRendererInterface::OpenGL)
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
}

int veltrixq_webPagesCanOpen(void) {
  return veltrixq::webPagesCanOpen(::geteuid() == 0, qgetenv("QTWEBENGINE_DISABLE_SANDBOX"),
                                   qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"))
             ? 1
             : 0;
}

void veltrixq_installMessageHandler(VeltrixqMessageHandler handler) {
  g_messageHandler.store(handler);
  qInstallMessageHandler(handler ? forwardMessage : nullptr);
}

void veltrixq_setupNetworkAccessManagerFactory(QQmlEngine* engine, const char* cacheDir, int64_t maxCacheBytes) {
  if (!engine) return;
  // The engine does not own its factory: it goes with the engine.
  auto* factory = new veltrixq::DiskCacheNetworkFactory(QString::fromUtf8(cacheDir ? cacheDir : ""), maxCacheBytes);
  engine->setNetworkAccessManagerFactory(factory);
  QObject::connect(engine, &QObject::destroyed, [factory] { delete factory; });
}

void veltrixq_installBoostedIncubationController(QQmlEngine* engine, int sliceMs, int boostAfterMs,
                                                 int boostFactor) {
  if (!engine) return;
  auto* controller = new veltrixq::BoostedIncubationController(sliceMs, boostAfterMs, boostFactor, engine);
  engine->setIncubationController(controller);
}

void veltrixq_registerQmlTypes(void) { qmlRegisterModule("VeltrixQ", 1, 0); }

void veltrixq_invoke_method_queued(void* receiver, const char* slot, const char* argument) {
  if (!receiver || !slot) return;
  auto* object = static_cast<QObject*>(receiver);
  const QByteArray name(slot);
  const QString text = QString::fromUtf8(argument ? argument : "");
  // The queued functor runs on the receiver's thread and is dropped if the receiver goes first.
  QMetaObject::invokeMethod(
      object,
      [object, name, text] {
        if (!QMetaObject::invokeMethod(object, name.constData(), Qt::DirectConnection, Q_ARG(QString, text)))
          qWarning("veltrixq: no slot %s(QString) on %s", name.constData(), object->metaObject()->className());
      },
      Qt::QueuedConnection);
}

QObject* veltrixq_urlscheme_create(void) { return new veltrixq::UrlSchemeHandler; }

void veltrixq_urlscheme_set_instance(QObject* handler) {
  if (auto* h = as<veltrixq::UrlSchemeHandler>(handler)) h->makeInstance();
}

void veltrixq_urlscheme_install_event_filter(QObject* handler) {
  if (auto* h = as<veltrixq::UrlSchemeHandler>(handler)) h->filterApplicationEvents();
}

void veltrixq_urlscheme_delete(QObject* handler) { delete as<veltrixq::UrlSchemeHandler>(handler); }

QObject* veltrixq_osnotification_create(void) { return new veltrixq::OsNotification; }

void veltrixq_osnotification_delete(QObject* notification) { delete as<veltrixq::OsNotification>(notification); }

void veltrixq_osnotification_show_badge_notification(QObject* notification, int count) {
  if (auto* n = as<veltrixq::OsNotification>(notification)) n->showBadge(count);
}

}  // extern "C"
