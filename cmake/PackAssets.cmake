# Packs the built-in resources as the phone's package carries them, in the folders the game
# reads (cmake -P; the android-assets target runs it):
#   Levels/, Thumbs_256/, Texts/, Analytics/      from assets/ (never photos/ or art/: the
#                                                 source photographs and the SVG sources)
#   Sprites/, Sounds/, Music/, Credits/           from the build's generated assets
#   Fonts/                                        the build's fonts, each cut down to the
#                                                 characters the game's texts can show
#   icu/icudt72l.dat                              ICU's data cut down to the game's
#                                                 languages, when -DICU_FULL names the
#                                                 full file (the phone's ICU has none built in)
#   assets.index                                  "<bytes> <path>" for every file, which the
#                                                 phone unpacks from (APK assets cannot be
#                                                 listed by folder)
# Arguments: -DSOURCE=assets -DGENERATED=<build>/assets -DOUTPUT=<folder> -DSUBSET=pyftsubset
#            [-DICU_FULL=<icudt72l.dat> -DICUPKG=icupkg]
foreach(arg IN ITEMS SOURCE GENERATED OUTPUT SUBSET)
  if(NOT DEFINED ${arg})
    message(FATAL_ERROR "PackAssets.cmake needs -D${arg}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${OUTPUT}")
file(MAKE_DIRECTORY "${OUTPUT}")
foreach(folder IN ITEMS Levels Thumbs_256 Texts Analytics)
  file(COPY "${SOURCE}/${folder}" DESTINATION "${OUTPUT}")
endforeach()
foreach(folder IN ITEMS Sprites Sounds Music Credits)
  file(COPY "${GENERATED}/${folder}" DESTINATION "${OUTPUT}")
endforeach()

# The characters to keep: every text of every language, the month names ICU gives the
# daily banner (Japanese and Korean write "1月", "1월", Chinese "一月"; the other languages'
# months are in the Latin and Cyrillic ranges), and the ranges the Latin, Greek and
# Cyrillic languages and the numbers need.
file(GLOB text_tables "${SOURCE}/Texts/*.json")
set(characters "一二三四五六七八九十月월0123456789")
foreach(table IN LISTS text_tables)
  file(READ "${table}" text)
  string(APPEND characters "${text}")
endforeach()
set(keep_text "${OUTPUT}.characters.txt")
file(WRITE "${keep_text}" "${characters}")
set(ranges "U+0020-007E,U+00A0-024F,U+0370-03FF,U+0400-04FF,U+1E00-1EFF,U+2000-206F,U+20A0-20CF,U+2100-215F,U+2190-21FF,U+2460-24FF,U+25A0-25FF,U+2600-27BF,U+3000-303F,U+FF00-FFEF")

file(MAKE_DIRECTORY "${OUTPUT}/Fonts")
file(GLOB fonts "${GENERATED}/Fonts/*.ttf")
foreach(font IN LISTS fonts)
  get_filename_component(name "${font}" NAME)
  execute_process(
    COMMAND "${SUBSET}" "${font}" "--text-file=${keep_text}" "--unicodes=${ranges}"
            "--layout-features=*" "--name-IDs=*" --notdef-outline --drop-tables+=DSIG
            "--output-file=${OUTPUT}/Fonts/${name}"
    RESULT_VARIABLE failed ERROR_VARIABLE complaints)
  if(failed)
    message(FATAL_ERROR "cannot cut down ${font}: ${complaints}")
  endif()
endforeach()
file(REMOVE "${keep_text}")

if(ICU_FULL)
  set(FULL "${ICU_FULL}")
  set(OUTPUT_DAT "${OUTPUT}/icu/icudt72l.dat")
  include("${CMAKE_CURRENT_LIST_DIR}/TrimIcuData.cmake")
endif()

file(GLOB_RECURSE packed RELATIVE "${OUTPUT}" "${OUTPUT}/*")
list(SORT packed)
set(index "")
foreach(path IN LISTS packed)
  file(SIZE "${OUTPUT}/${path}" bytes)
  string(APPEND index "${bytes} ${path}\n")
endforeach()
file(WRITE "${OUTPUT}/assets.index" "${index}")
