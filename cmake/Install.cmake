# `cmake --install build --prefix <prefix>` (or `make install PREFIX=<prefix>`) lays the
# program out as a desktop user expects: the binary in bin/, the backend library in a
# private library folder that the binary's run path names, the QML interface in
# share/veltrix-desktop/, the desktop entry (which also registers the veltrix-app: URL
# scheme) and the icon in the freedesktop.org places. The folders are set in
# BuildSettings.cmake, where the program learns where to look for its interface.
# One run path serves the installed program (its private library folder) and the build
# tree (the library in lib/ beside bin/; in an installed program that entry names the
# prefix's library folder, looked in after the private one). So no
# path is rewritten at install: CMake ends a path it rewrites in place with an empty
# entry, which made the loader look for every library in the working folder first.
set_target_properties(veltrix PROPERTIES BUILD_WITH_INSTALL_RPATH ON
  INSTALL_RPATH "$ORIGIN/${VELTRIX_LIBDIR_FROM_BINDIR};$ORIGIN/../lib")

install(TARGETS veltrix veltrix-standin-send RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS veltrix_local_backend LIBRARY DESTINATION ${VELTRIX_INSTALL_LIBDIR})
install(FILES ${CMAKE_BINARY_DIR}/resources/resources.rcc DESTINATION ${VELTRIX_INSTALL_RESOURCEDIR})
install(CODE "
  set(VELTRIX_DESKTOP_ENTRY [[${CMAKE_SOURCE_DIR}/app/desktop/${VELTRIX_INSTALL_NAME}.desktop]])
  set(VELTRIX_STAGING_DIR [[${CMAKE_BINARY_DIR}/install-staging]])
  set(VELTRIX_BINDIR [[${CMAKE_INSTALL_BINDIR}]])
  set(VELTRIX_APPLICATIONS_DIR [[${CMAKE_INSTALL_DATADIR}/applications]])")
install(SCRIPT ${CMAKE_SOURCE_DIR}/cmake/InstallDesktopEntry.cmake)
install(FILES ${CMAKE_SOURCE_DIR}/app/desktop/${VELTRIX_INSTALL_NAME}.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
