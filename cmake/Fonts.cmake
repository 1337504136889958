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
# Who made each font and under what licence, from its package's copyright file, for the
# credits page (tools/credits): "Name=package=copyright file".
set(SECONDLOOK_FONT_CREDITS
  "DejaVu Sans=fonts-dejavu-core=/usr/share/doc/fonts-dejavu-core/copyright"
  "Droid Sans Fallback=fonts-droid-fallback=/usr/share/doc/fonts-droid-fallback/copyright"
  "Nanum Gothic=fonts-nanum=/usr/share/doc/fonts-nanum/copyright"
  CACHE INTERNAL "the fonts' credit records")
set(SECONDLOOK_FONTS_DIR "${SECONDLOOK_GENERATED_ASSETS_DIR}/Fonts")
foreach(font IN LISTS SECONDLOOK_FONT_FILES)
  if(NOT EXISTS "${font}")
    message(FATAL_ERROR "Font ${font} is missing: run scripts/install-deps")
  endif()
  get_filename_component(name "${font}" NAME)
  configure_file("${font}" "${SECONDLOOK_FONTS_DIR}/${name}" COPYONLY)
endforeach()
