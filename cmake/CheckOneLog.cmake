# Every message of the game goes through its one log (engine/core/Log.h): a phone discards
# stderr, so a line written there directly is lost on the device. This check, run as a
# test, names any file of the game, its platform, engine or app that writes stderr itself.
#   cmake -DSOURCE_DIR=<the repository> -P cmake/CheckOneLog.cmake
file(GLOB_RECURSE sources LIST_DIRECTORIES false
     "${SOURCE_DIR}/app/*.cpp" "${SOURCE_DIR}/app/*.h"
     "${SOURCE_DIR}/engine/*.cpp" "${SOURCE_DIR}/engine/*.h"
     "${SOURCE_DIR}/game/*.cpp" "${SOURCE_DIR}/game/*.h"
     "${SOURCE_DIR}/platform/*.cpp" "${SOURCE_DIR}/platform/*.h")
list(REMOVE_ITEM sources "${SOURCE_DIR}/engine/core/Log.cpp")
set(offenders "")
foreach(source IN LISTS sources)
  file(STRINGS "${source}" writes REGEX "(^|[^A-Za-z_])(stderr|std::cerr|std::clog)([^A-Za-z_]|$)")
  foreach(line IN LISTS writes)
    # A comment that speaks of stderr writes nothing.
    if(NOT line MATCHES "^[ \t]*//")
      file(RELATIVE_PATH name "${SOURCE_DIR}" "${source}")
      string(STRIP "${line}" line)
      string(APPEND offenders "\n  ${name}: ${line}")
    endif()
  endforeach()
endforeach()
if(offenders)
  message(FATAL_ERROR "write through engine/core/Log.h, not stderr:${offenders}")
endif()
