# Run by `cmake --install`: installs the desktop entry with its Exec line naming the
# installed binary by its full path, so that the entry starts the program also from
# a prefix outside PATH. CMAKE_INSTALL_PREFIX is the prefix of this install run;
# VELTRIX_DESKTOP_ENTRY, VELTRIX_STAGING_DIR, VELTRIX_BINDIR and
# VELTRIX_APPLICATIONS_DIR are set by the install rules. The written entry is staged
# in a folder of its own per prefix, so that installs into several prefixes at once
# do not take each other's entry.
file(READ "${VELTRIX_DESKTOP_ENTRY}" entry)
set(binary "${CMAKE_INSTALL_PREFIX}/${VELTRIX_BINDIR}/veltrix")
string(REPLACE "Exec=veltrix " "Exec=\"${binary}\" " entry "${entry}")
string(MD5 destination "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
get_filename_component(name "${VELTRIX_DESKTOP_ENTRY}" NAME)
set(staged "${VELTRIX_STAGING_DIR}/${destination}/${name}")
file(WRITE "${staged}" "${entry}")
file(INSTALL "${staged}" DESTINATION "${CMAKE_INSTALL_PREFIX}/${VELTRIX_APPLICATIONS_DIR}")
file(REMOVE_RECURSE "${VELTRIX_STAGING_DIR}/${destination}")
