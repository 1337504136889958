# The fonts of the game's text, copied from the system's font packages into the generated
# assets (Fonts/): DejaVu Sans for Latin, Greek and Cyrillic, Droid Sans Fallback for
# Chinese and Japanese, Nanum Gothic for Korean (Debian's Droid Sans Fallback has almost no
# Hangul). Debian: fonts-dejavu-core, fonts-droid-fallback, fonts-nanum.
# Copied when CMake runs, and again whenever a system font changes.
set(SECONDLOOK_FONT_FILES
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
  /usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf
  /usr/share/fonts/truetype/nanum/NanumGothic.ttf)
set(SECONDLOOK_FONTS_DIR "${SECONDLOOK_GENERATED_ASSETS_DIR}/Fonts")
foreach(font IN LISTS SECONDLOOK_FONT_FILES)
  if(NOT EXISTS "${font}")
    message(FATAL_ERROR "Font ${font} is missing: run scripts/install-deps")
  endif()
  get_filename_component(name "${font}" NAME)
  configure_file("${font}" "${SECONDLOOK_FONTS_DIR}/${name}" COPYONLY)
endforeach()
