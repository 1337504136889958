# Prints what the phone's package carries: the game's binary and every kind of packed asset,
# and fails when the whole passes the limit (cmake -P; the package-size target runs it).
# It says what it counted: the binary of which build (the phone's is arm64: the arm64 cross
# build of scripts/test-arm64 counts it), and where the packed ICU data was cut from.
# Arguments: -DBINARY=<the game, stripped> -DASSETS=<packed assets> -DLIMIT_MB=20
#            -DARCH=<the binary's processor> -DICU_SOURCE=<where ICU's whole data came from>
# Each kind: its label, then its folders and files under the packed assets.
set(kinds
  "Level pictures and overlays|Levels/jpg,Levels/png"
  "Difference files|Levels/json"
  "Library thumbnails|Thumbs_256"
  "Sprites|Sprites"
  "Sound effects|Sounds"
  "Music|Music"
  "Fonts (cut down)|Fonts"
  "ICU data (cut down)|icu"
  "Texts and settings|Texts,Analytics,assets.index")

function(size_of out)
  set(total 0)
  foreach(path IN LISTS ARGN)
    if(NOT EXISTS "${path}")
      continue()
    elseif(IS_DIRECTORY "${path}")
      file(GLOB_RECURSE files "${path}/*")
    else()
      set(files "${path}")
    endif()
    foreach(file IN LISTS files)
      file(SIZE "${file}" bytes)
      math(EXPR total "${total} + ${bytes}")
    endforeach()
  endforeach()
  set(${out} ${total} PARENT_SCOPE)
endfunction()

function(print label bytes)
  math(EXPR kib "(${bytes} + 512) / 1024")
  string(LENGTH "${label}" length)
  math(EXPR pad "36 - ${length}")
  string(REPEAT " " ${pad} spaces)
  message("  ${label}${spaces}${kib} KiB")
endfunction()

message("Package size")
if(ARCH MATCHES "^(aarch64|arm64)$")
  message("  the game's native code: the arm64 cross build's, stripped; the libraries it "
          "links are the system's shared ones here, which the phone's libmain.so carries "
          "inside it: not counted")
else()
  message("  the game's native code: this ${ARCH} build's, stripped; the phone's is arm64 "
          "(scripts/test-arm64 --package-size counts that one)")
endif()
if(EXISTS "${ASSETS}/icu/icudt72l.dat")
  message("  ICU data: icu/icudt72l.dat as packed, cut down from ${ICU_SOURCE}")
else()
  message("  ICU data: none packed (no ICU 72 data found to cut down): not counted")
endif()
size_of(binary "${BINARY}")
print("Game binary (${ARCH}, stripped)" ${binary})
set(total ${binary})
foreach(kind IN LISTS kinds)
  string(REPLACE "|" ";" parts "${kind}")
  list(POP_FRONT parts label)
  string(REPLACE "," ";" parts "${parts}")
  set(paths "")
  foreach(part IN LISTS parts)
    list(APPEND paths "${ASSETS}/${part}")
  endforeach()
  size_of(bytes ${paths})
  print("${label}" ${bytes})
  math(EXPR total "${total} + ${bytes}")
endforeach()
print("Total" ${total})
math(EXPR limit "${LIMIT_MB} * 1024 * 1024")
if(total GREATER limit)
  message(FATAL_ERROR "the package passes ${LIMIT_MB} MiB")
endif()
