# SDL and curl are the engine's own: game and platform code reach the machine through
# engine/ (the app, which picks the window backend, may see SDL). The engine's link keeps
# their headers from the targets above it; this check, run as a test, also names any file
# that reaches for them by another path (`#include <SDL2/SDL.h>` finds the system's copy).
#   cmake -DSOURCE_DIR=<the repository> -P cmake/CheckLayers.cmake
file(GLOB_RECURSE sources LIST_DIRECTORIES false
     "${SOURCE_DIR}/game/*.cpp" "${SOURCE_DIR}/game/*.h"
     "${SOURCE_DIR}/platform/*.cpp" "${SOURCE_DIR}/platform/*.h"
     "${SOURCE_DIR}/tests/game/*.cpp" "${SOURCE_DIR}/tests/game/*.h")
set(offenders "")
foreach(source IN LISTS sources)
  file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](SDL|curl/)")
  if(includes)
    file(RELATIVE_PATH name "${SOURCE_DIR}" "${source}")
    foreach(line IN LISTS includes)
      string(APPEND offenders "\n  ${name}: ${line}")
    endforeach()
  endif()
endforeach()
if(offenders)
  message(FATAL_ERROR "SDL and curl are reached only through engine/:${offenders}")
endif()
