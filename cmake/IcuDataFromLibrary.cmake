# ICU's whole data file (icudt72l.dat), taken out of a built ICU's data library
# (Debian's libicudata.so.72): the library holds the same common data file as its one
# symbol, icudt72_dat, in its read-only data. Both ends of the phone's ICU and of Debian's
# are little-endian, so the bytes are the phone's file as they are.
# Variables: LIBRARY (libicudata.so), OUTPUT (the .dat to write), READELF.
execute_process(COMMAND "${READELF}" -W --dyn-syms "${LIBRARY}" OUTPUT_VARIABLE symbols
                RESULT_VARIABLE failed)
if(failed OR NOT symbols MATCHES "([0-9a-f]+) +(0x[0-9a-f]+|[0-9]+) +OBJECT +GLOBAL +DEFAULT +[0-9]+ icudt72_dat")
  message(FATAL_ERROR "no icudt72_dat in ${LIBRARY}")
endif()
set(address "${CMAKE_MATCH_1}")
math(EXPR size "${CMAKE_MATCH_2}")  # readelf writes large sizes in hex
execute_process(COMMAND "${READELF}" -W -S "${LIBRARY}" OUTPUT_VARIABLE sections)
if(NOT sections MATCHES "\\.rodata +PROGBITS +([0-9a-f]+) +([0-9a-f]+)")
  message(FATAL_ERROR "no read-only data in ${LIBRARY}")
endif()
math(EXPR offset "0x${address} - 0x${CMAKE_MATCH_1} + 0x${CMAKE_MATCH_2}")
get_filename_component(dir "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${dir}")
execute_process(COMMAND dd "if=${LIBRARY}" "of=${OUTPUT}.tmp" bs=1M iflag=skip_bytes,count_bytes
                        skip=${offset} count=${size} status=none RESULT_VARIABLE failed)
set(magic "")
if(NOT failed)
  file(READ "${OUTPUT}.tmp" magic LIMIT 4 HEX)
endif()
# A common data file starts with its header's size, then 0xda 0x27.
if(NOT magic MATCHES "^....da27$")
  file(REMOVE "${OUTPUT}.tmp")
  message(FATAL_ERROR "${LIBRARY}'s icudt72_dat is not ICU's common data")
endif()
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
