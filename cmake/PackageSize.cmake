# Prints what the phone's package carries: the game's binary and every kind of packed asset,
# and fails when the whole passes the limit (cmake -P; the package-size target runs it).
# Arguments: -DBINARY=<the game, stripped> -DASSETS=<packed assets> -DLIMIT_MB=20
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
  math(EXPR pad "30 - ${length}")
  string(REPEAT " " ${pad} spaces)
  message("  ${label}${spaces}${kib} KiB")
endfunction()

message("Package size")
size_of(binary "${BINARY}")
print("Game binary (stripped)" ${binary})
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
