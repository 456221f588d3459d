// The program's entry: prepares the folders and the log output, makes sure only
// one instance runs per data folder, builds the Qt application and the QML engine
// around the application controller, runs the event loop and tears everything
// down in a fixed order.
#include "app/startup/program.h"

#include "app/startup/allocator_settings.h"

#include "app/startup/document_preload.h"
#include "app/startup/font_config_warmup.h"
#include "app/startup/render_loop.h"
#include "app/startup/resources_file.h"
#include "app/startup/root_context.h"
#include "app/startup/sanitizer_build.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QResource>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

#include "build_settings.h"
#include "app/app_controller/app_controller.h"
#include "app/app_controller/error_report.h"
#include "app/app_controller/termination_signals.h"
#include "app/app_controller/urls_manager.h"
#include "core/backend/library_calls.h"
#include "core/backend/url_scheme_handle.h"
#include "core/config/option_reader.h"
#include "core/errors.h"
#include "app/foundation/app_foundation.h"
#include "core/log/log.h"
#include "core/log/log_cleanup.h"
#include "core/log/log_outputs.h"
#include "core/log/log_setup.h"
#include "core/log/log_topics.h"
#include "core/log/qt_message_handler.h"
#include "core/log/ui_scale.h"
#include "core/signals/signal_receivers.h"
#include "services/signals/signals_manager.h"
#include "core/config/process_state.h"
#include "app/startup/single_instance.h"
#include "platform/common/owner_only.h"
#include "platform/components/tls_trust.h"
#include "platform/components/veltrixq.h"
#include "services/global/process_objects.h"
#include "services/global/qml_engine.h"
#include "services/quillet/service.h"

namespace {

const vlog::Logger kLog{"veltrix-app"};

constexpr const char* kApplicationName = "Veltrix Desktop";
constexpr const char* kOrganizationName = "Veltrix";
constexpr const char* kOrganizationDomain = "veltrix.invalid";
constexpr const char* kDesktopFileName = "veltrix-desktop";
constexpr qint64 kNetworkCacheBytes = 536870912;  // 512 MiB

QString qs(const std::string& text) { return QString::fromStdString(text); }

// The data folder made here is the owner's alone; one that is there already (a folder
// the user named) keeps its rights.
void makeDataFolder(const std::string& path) {
  if (QFileInfo(qs(path)).isDir()) return;
  if (!makeOwnerOnlyFolder(path)) throw IoError("cannot create the folder " + path);
}

// The folders inside it are closed to others, also when an earlier run left them open.
void makeOwnFolder(const std::string& path) {
  if (!makeOwnerOnlyFolder(path)) throw IoError("cannot create the folder " + path);
}

// The default TLS configuration trusts Qt's default CAs, the backend's media
// server and the system CAs, in that order. Reading the system's CA store takes
// a noticeable part of a second, so the list is built when the first TLS
// connection needs it (the program's own HTTPS requests start after login), and
// neither the start nor the exit waits for it.
void setUpTlsTrustOnFirstUse() {
  veltrixq::setTlsTrustSetup([mediaServerCert = imageServerTLSCert()] {
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    QList<QSslCertificate> certificates = configuration.caCertificates();
    certificates.append(QSslCertificate::fromData(QByteArray::fromStdString(mediaServerCert), QSsl::Pem));
    certificates.append(QSslConfiguration::systemCaCertificates());
    configuration.setCaCertificates(certificates);
    QSslConfiguration::setDefaultConfiguration(configuration);
    kLog.info("TLS trust built", {{"certificates", certificates.size()}});
  });
}

void setApplicationIdentity() {
  QCoreApplication::setApplicationName(QString::fromLatin1(kApplicationName));
  QCoreApplication::setOrganizationName(QString::fromLatin1(kOrganizationName));
  QCoreApplication::setOrganizationDomain(QString::fromLatin1(kOrganizationDomain));
  QCoreApplication::setApplicationVersion(QString::fromLatin1(build_settings::kVersion));
  QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopFileName));
}

// The guard on the data folder. A guard that cannot listen raises an IoError after
// its warning; it escapes as an unhandled error (a message and exit code 1), since
// a program that cannot tell whether it is alone must not run.
std::unique_ptr<SingleInstance> createGuard(const config::Folders& folders, const QString& startUrl) {
  QStringList passedOver;
  const QStringList paths =
      SingleInstance::socketPathsFor(folders.dataFolder, qEnvironmentVariable("XDG_RUNTIME_DIR"), &passedOver);
  return std::make_unique<SingleInstance>(paths, startUrl, passedOver);
}

// What the engine needs before it reads a document: where the interface's imports are,
// its network access, its incubation and the program's own QML types.
void prepareEngine(const config::Folders& folders) {
  QQmlApplicationEngine& engine = global::getEngine();
  engine.addImportPath(QStringLiteral("qrc:/"));
  engine.addImportPath(QStringLiteral("qrc:/./imports"));
  engine.addImportPath(QStringLiteral("qrc:/./app"));
  const std::string cacheFolder = folders.tmpFolder + "netcache";
  // A cache an earlier run left open is closed before a page reads from it; new
  // entries are closed as they are written.
  if (std::filesystem::exists(cacheFolder)) restrictTreeToOwner(cacheFolder);
  veltrixq_setupNetworkAccessManagerFactory(&engine, cacheFolder.c_str(), kNetworkCacheBytes);
  veltrixq_installBoostedIncubationController(&engine, 12, 300, 2);
  veltrixq_registerQmlTypes();
}

// For tests and benchmarks: with VELTRIX_QUIT_AFTER_FIRST_FRAME set, the program
// logs "first frame shown" once the window has drawn its first frame, then quits
// the normal way.
void quitAfterFirstFrameIfAsked() {
  if (!qEnvironmentVariableIsSet("VELTRIX_QUIT_AFTER_FIRST_FRAME")) return;
  for (QObject* object : global::getEngine().rootObjects()) {
    auto* window = qobject_cast<QQuickWindow*>(object);
    if (!window) continue;
    // The render thread may have drawn the first frame already, and under load a
    // single request for another can be folded into a frame that was under way.
    // Asking again until a frame arrives makes sure one follows the connection.
    auto* nudge = new QTimer(window);
    QObject::connect(nudge, &QTimer::timeout, window, &QQuickWindow::update);
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [nudge] {
          nudge->stop();
          kLog.info("first frame shown");
          global::quitApp(QCoreApplication::instance());
        },
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    window->update();
    nudge->start(250);
    return;
  }
}

// Caps the heaps (configureAllocator) once the window has drawn its first frame. Up to
// then the document's loader, the render thread and this thread allocate side by side,
// and on two shared heaps they waited for each other: the first frame came about 2 ms
// later, a tenth of a bare window's start. The threads made later share the heaps.
void capHeapsAfterFirstFrame() {
  for (QObject* object : global::getEngine().rootObjects()) {
    auto* window = qobject_cast<QQuickWindow*>(object);
    if (!window) continue;
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [] { configureAllocator(); },
                     static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    return;
  }
}

// Once the event loop has ended, the program owes its data only the logout, its
// windows' place and the tasks under way; tearing down the window's tree and every
// object, then the libraries' static data, would take longer than the start itself.
// The process ends there. Builds under the address sanitizer tear everything down,
// so that its leak check keeps covering the destructors.
constexpr bool kEndWithoutTeardown = !kAddressSanitizerBuild;

int runApplication(int argc, char** argv, CompiledInterfaceUse useCompiledInterface) {
  // The fonts load beside everything up to the window's first text.
  FontConfigWarmup fontConfigWarmup;
  const config::Folders& folders = startup::folders();
  makeDataFolder(folders.dataFolder);
  makeOwnFolder(folders.tmpFolder);
  makeOwnFolder(folders.logsFolder);

  const QString isExperimentalText =
      qgetenv("EXPERIMENTAL") == "1" ? QStringLiteral("1") : QStringLiteral("0");
  const QString startUrl = qs(startup::appConfig().uri);

  veltrixq_initializeWebEngine();
  const QString uiScaleFilePath = qs(folders.dataFolder + "ui-scale");
  vlog::applyUiScale(uiScaleFilePath.toStdString());
  qputenv("QSG_RENDER_LOOP", renderLoopFor(qgetenv("QT_QPA_PLATFORM")));

  setApplicationIdentity();
  QGuiApplication app(argc, argv);
  global::setGlobalHolder(&app);

  // A second instance must leave the running instance's data folder alone, so
  // the guard is asked before any log file is moved or cleaned up.
  std::unique_ptr<SingleInstance> guard = createGuard(folders, startUrl);
  if (guard->secondInstance()) {
    // Its own per-run file only: nothing of the running instance is moved or cleaned.
    vlog::setupLogging(folders.logsFolder, startup::appConfig().LOG_LEVEL);
    kLog.info("Terminating the app as the second instance");
    return 0;
  }

  vlog::markProcessStarted();
  vlog::relocateStrayLogs(folders.logsFolder, folders.backendDataFolder, vlog::processStartedAt());
  vlog::setupLogging(folders.logsFolder, startup::appConfig().LOG_LEVEL);

  // Without its interface the program would run with no window until killed.
  const QString resources = resourcesFilePath(QCoreApplication::applicationDirPath());
  if (!QResource::registerResource(resources))
    throw IoError("cannot load the interface resources from " + QDir::cleanPath(resources).toStdString());
  if (!useCompiledInterface || !useCompiledInterface())
    kLog.info("the interface resources are not this build's: their QML compiles as it loads");
  veltrixq_installMessageHandler(qtMessageHandler);
  prepareEngine(folders);
  // The window's document and its imports (Qt Quick's many types above all) are read on
  // the engine's loader thread while this thread builds the services and modules; the
  // controller's load of the window then finds them read, or waits only for the rest.
  auto mainDocument =
      std::make_unique<DocumentPreload>(global::getEngine(), QUrl(QString::fromLatin1(kMainDocumentUrl)));

  std::shared_ptr<AppFoundation> foundation = newAppFoundation();
  vlog::scheduleStartupLogCleanup(*foundation->threadpool, folders.logsFolder, folders.backendDataFolder,
                                  vlog::processStartedAt().seconds);
  setUpTlsTrustOnFirstUse();

  std::shared_ptr<UrlSchemeHandle> urlSchemeHandler = createUrlSchemeHandler();
  setUrlSchemeInstance(*urlSchemeHandler);
  installUrlsManager(*foundation, urlSchemeHandler->handler(), guard.get(), startUrl);

  std::shared_ptr<AppController> controller = newAppController(foundation);
  std::optional<QVariant> productionValue{QVariant(true)};
  std::optional<QVariant> experimentalValue{QVariant(isExperimentalText)};
  std::optional<QVariant> signalsValue{
      QVariant::fromValue(static_cast<QObject*>(foundation->signalsManager.get()))};

  setStartupRootContext({uiScaleFilePath, QVariant::fromValue(static_cast<QObject*>(guard.get())),
                         *experimentalValue, startup::appConfig().ENABLE_FLEET_SELECTION, *signalsValue,
                         *productionValue, global::getFeatureFlags(), veltrixq_webPagesCanOpen() != 0});
  installUrlSchemeEventFilter(*urlSchemeHandler);

  std::exception_ptr pending;
  // A quit for a failure (QCoreApplication::exit(1)) ends the process with its code.
  int exitCode = 0;
  try {
    TerminationSignals terminationSignals;
    setSignalReceivers(foundation->signalsManager.get(), controller->quilletService().get());
    installBackendCallbacks();
    kLog.info("app info", {{"version", build_settings::kVersion},
                           {"commit", build_settings::kGitCommit},
                           {"currentDateTime", QDateTime::currentDateTime().toString(Qt::ISODate)}});
    kLog.info("starting application controller...");
    fontConfigWarmup.wait();
    // The window's first text needs the font database and the application font, which
    // this thread loads while the loader thread is still reading the window's document.
    loadApplicationFont();
    controller->start();
    mainDocument.reset();
    if (global::getEngine().rootObjects().isEmpty())
      throw IoError(std::string("the main window could not be loaded from ") + kMainDocumentUrl);
    capHeapsAfterFirstFrame();
    quitAfterFirstFrameIfAsked();
    kLog.info("starting application...");
    exitCode = QGuiApplication::exec();
  } catch (...) {
    pending = std::current_exception();
  }

  kLog.info("shutting down...");
  clearSignalReceivers();
  if (!pending && kEndWithoutTeardown) {
    controller->closeForExit();
    // Tasks under way finish what they write.
    deleteAppFoundation(*foundation);
    guard.reset();  // takes its socket away for the next start
    vlog::closeLogFile();
    std::fflush(nullptr);
    std::_Exit(exitCode);
  }
  productionValue.reset();
  experimentalValue.reset();
  signalsValue.reset();
  controller->destroy();
  deleteAppFoundation(*foundation);
  guard.reset();
  urlSchemeHandler.reset();
  controller.reset();
  foundation.reset();
  if (pending) std::rethrow_exception(pending);
  return exitCode;
}

}  // namespace

int runProgram(int argc, char** argv, CompiledInterfaceUse useCompiledInterface) {
  vlog::initLogOutputs();
  vlog::registerLogTopics();
  try {
    if (startup::initProcessState(argc, argv) == startup::StartAction::Exit) return 0;
    // From the first line on, the configured level holds and lines wait for the file.
    vlog::beginLogging(startup::appConfig().LOG_LEVEL);
  } catch (const config::OptionError& error) {
    startup::reportOptionError(error);
    return 1;
  } catch (const std::exception& error) {
    reportUnhandledError(unhandledErrorText(error), argc, argv);
    return 1;
  }
  int exitCode = 0;
  try {
    exitCode = runApplication(argc, argv, useCompiledInterface);
  } catch (const std::exception& error) {
    reportUnhandledError(unhandledErrorText(error), argc, argv);
    exitCode = 1;
  }
  startup::releaseProcessState();
  return exitCode;
}
