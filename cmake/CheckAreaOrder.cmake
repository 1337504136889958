# The areas of one folder (game/ or engine/) stand in an order, lowest first: a file may
# include files of its own area and of the areas before it, never of one after it. This
# check, run as a test, names every include that runs back up.
#   cmake -DSOURCE_DIR=<the repository> -DROOT=game -DAREAS="state;services;..." \
#         -P cmake/CheckAreaOrder.cmake
# A folder under ROOT that the list leaves out is an offence too: a new area takes its
# place in the order when it is made.
cmake_policy(SET CMP0057 NEW)
file(GLOB children LIST_DIRECTORIES true RELATIVE "${SOURCE_DIR}/${ROOT}" "${SOURCE_DIR}/${ROOT}/*")
set(offenders "")
foreach(child IN LISTS children)
  if(IS_DIRECTORY "${SOURCE_DIR}/${ROOT}/${child}" AND NOT child IN_LIST AREAS)
    string(APPEND offenders "\n  ${ROOT}/${child}/ has no place in the order")
  endif()
endforeach()

foreach(area IN LISTS AREAS)
  list(FIND AREAS "${area}" rank)
  file(GLOB_RECURSE sources LIST_DIRECTORIES false
       "${SOURCE_DIR}/${ROOT}/${area}/*.cpp" "${SOURCE_DIR}/${ROOT}/${area}/*.h")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"${ROOT}/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[^\"]*\"${ROOT}/([^/\"]+)/.*$" "\\1" target "${line}")
      list(FIND AREAS "${target}" target_rank)
      if(target_rank GREATER rank)
        file(RELATIVE_PATH name "${SOURCE_DIR}" "${source}")
        string(APPEND offenders "\n  ${name} (${area}) includes ${target}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(offenders)
  message(FATAL_ERROR "includes against the order of ${ROOT}/ (${AREAS}):${offenders}")
endif()
