# Writes the interface's stamp: a SHA-256 over each file's name and content hash, as
# STAMP_FILE (for the resources) and as the C++ function veltrixCompiledInterfaceStamp
# in STAMP_CPP (for the compiled QML).
file(STRINGS ${FILE_LIST} files)
set(summary "")
foreach(f ${files})
  file(SHA256 ${UI_DIR}/${f} file_hash)
  string(APPEND summary "${f} ${file_hash}\n")
endforeach()
string(SHA256 stamp "${summary}")
file(WRITE ${STAMP_FILE} "${stamp}")
file(WRITE ${STAMP_CPP}
"// Generated: the stamp of the interface files the QML units beside it were compiled from.
const char* veltrixCompiledInterfaceStamp() { return \"${stamp}\"; }
")
