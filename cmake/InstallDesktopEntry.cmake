# Run by `cmake --install`: installs the desktop entry with its Exec line naming the
# installed binary by its full path, so that the entry starts the program also from
# a prefix outside PATH. CMAKE_INSTALL_PREFIX is the prefix of this install run;
# VELTRIX_DESKTOP_ENTRY, VELTRIX_DESKTOP_ENTRY_STAGED, VELTRIX_BINDIR and
# VELTRIX_APPLICATIONS_DIR are set by the install rules.
file(READ "${VELTRIX_DESKTOP_ENTRY}" entry)
set(binary "${CMAKE_INSTALL_PREFIX}/${VELTRIX_BINDIR}/veltrix")
string(REPLACE "Exec=veltrix " "Exec=\"${binary}\" " entry "${entry}")
file(WRITE "${VELTRIX_DESKTOP_ENTRY_STAGED}" "${entry}")
file(INSTALL "${VELTRIX_DESKTOP_ENTRY_STAGED}" DESTINATION "${CMAKE_INSTALL_PREFIX}/${VELTRIX_APPLICATIONS_DIR}")
