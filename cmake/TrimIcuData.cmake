# Keeps of ICU's data the locales of the game's 13 languages (with their regional forms),
# the tables that locale lookup and date symbols read, and the text-breaking rules with the
# dictionary that finds Chinese and Japanese words (Japanese lines break between phrases);
# removes the rest with icupkg. The word lists of Thai, Lao, Khmer and Burmese go too,
# although the breaking rules name them: the game has no text in those scripts, and ICU
# breaks such a text without them, only less finely.
# Variables: ICUPKG (the tool), FULL (ICU's whole icudt72l.dat), OUTPUT_DAT (the cut-down
# one). Included by PackAssets.cmake.
set(languages "root|de|en|es|fr|it|ja|ko|nl|pl|pt|ru|tr|zh")
set(tables "pool|res_index|likelySubtags|metadata|supplementalData|numberingSystems|keyTypeData|dayPeriods")
execute_process(COMMAND "${ICUPKG}" -l "${FULL}" OUTPUT_VARIABLE items RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "icupkg cannot list ${FULL}")
endif()
string(REPLACE "\n" ";" items "${items}")
set(remove "")
foreach(item IN LISTS items)
  if(item STREQUAL "" OR item MATCHES "^(${languages})(_[A-Za-z0-9]+)*\\.res$"
     OR item MATCHES "^(${tables})\\.res$" OR item MATCHES "^(uprops|ucase|uchar|nfc|nfkc)\\.(icu|nrm)$"
     OR item MATCHES "^brkitr/((${languages}|res_index)(_[A-Za-z0-9]+)*\\.res|[a-z_A-Z]+\\.brk|cjdict\\.dict)$")
    continue()
  endif()
  string(APPEND remove "${item}\n")
endforeach()
get_filename_component(dir "${OUTPUT_DAT}" DIRECTORY)
file(MAKE_DIRECTORY "${dir}")
file(WRITE "${dir}/remove.txt" "${remove}")
file(COPY_FILE "${FULL}" "${OUTPUT_DAT}")
execute_process(COMMAND "${ICUPKG}" --ignore-deps -r "${dir}/remove.txt" "${OUTPUT_DAT}" WORKING_DIRECTORY "${dir}"
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "icupkg cannot cut down ${OUTPUT_DAT}")
endif()
file(REMOVE "${dir}/remove.txt")
