# Copies the qmlcachegen loader IN to OUT without its registration at static
# initialisation, so that the units are registered only by an explicit call of its
# qInitResources_ function.
file(READ ${IN} text)
string(REGEX REPLACE "\nQ_CONSTRUCTOR_FUNCTION\\([^\n]*\\)" "\n" text "${text}")
if(text MATCHES "Q_CONSTRUCTOR_FUNCTION")
  message(FATAL_ERROR "the qmlcachegen loader still registers itself: ${IN}")
endif()
file(WRITE ${OUT} "${text}")
