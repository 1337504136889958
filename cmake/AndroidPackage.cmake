# What the phone's package carries, made by the desktop (or arm64) build, which has the
# tools: `android-assets` packs the built-in resources (cmake/PackAssets.cmake) and draws
# the launcher icon at every screen density; `package-size` prints their sizes next to the
# game's stripped binary and fails past 20 MiB. The Gradle build (android/) takes its
# assets and icons from ${SECONDLOOK_PACKAGE_DIR}.
#   cmake --build build/release --target package-size
find_program(PYFTSUBSET pyftsubset)
if(NOT PYFTSUBSET)
  message(FATAL_ERROR "pyftsubset not found: install fonttools (scripts/install-deps)")
endif()
set(SECONDLOOK_PACKAGE_DIR "${CMAKE_BINARY_DIR}/android-package")
set(icon_work "${SECONDLOOK_PACKAGE_DIR}/icon")
# Launcher icon sizes by density bucket (48 dp at 1, 1.5, 2, 3 and 4 pixels per dp).
set(icon_sizes mdpi:48 hdpi:72 xhdpi:96 xxhdpi:144 xxxhdpi:192)
set(icon_commands "")
foreach(entry IN LISTS icon_sizes)
  string(REPLACE ":" ";" parts "${entry}")
  list(GET parts 0 density)
  list(GET parts 1 pixels)
  set(dir "${SECONDLOOK_PACKAGE_DIR}/res/mipmap-${density}")
  list(APPEND icon_commands
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${dir}"
    COMMAND "${RSVG_CONVERT}" --width ${pixels} --height ${pixels}
            --output "${dir}/ic_launcher.png" "${icon_work}/app_icon.svg")
endforeach()

# ICU's data for the phone, cut down to the game's languages: the phone's ICU is built
# without its data. The whole file comes from the phone's sources when they have been
# fetched (android/third_party/fetch), else out of the build's own ICU 72 data library
# (Debian's libicudata.so.72; the arm64 build's from its sysroot), which holds the same
# file (cmake/IcuDataFromLibrary.cmake).
set(icu_full "${CMAKE_SOURCE_DIR}/android/third_party/icu/source/data/in/icudt72l.dat")
set(SECONDLOOK_ICU_SOURCE "the phone's ICU sources")
find_program(ICUPKG icupkg PATHS /usr/sbin)
set(icu_arguments "")
set(icu_depends "")
if(NOT EXISTS "${icu_full}")
  find_library(SECONDLOOK_ICU_DATA_LIBRARY NAMES libicudata.so.72 icudata)
  set(readelf "${CMAKE_READELF}")
  if(NOT readelf)
    find_program(SECONDLOOK_READELF readelf REQUIRED)
    set(readelf "${SECONDLOOK_READELF}")
  endif()
  if(SECONDLOOK_ICU_DATA_LIBRARY)
    set(icu_full "${CMAKE_BINARY_DIR}/icu-data/icudt72l.dat")
    set(SECONDLOOK_ICU_SOURCE "${SECONDLOOK_ICU_DATA_LIBRARY}")
    add_custom_command(OUTPUT "${icu_full}"
      COMMAND "${CMAKE_COMMAND}" -DLIBRARY=${SECONDLOOK_ICU_DATA_LIBRARY} -DOUTPUT=${icu_full}
              -DREADELF=${readelf} -P "${CMAKE_CURRENT_LIST_DIR}/IcuDataFromLibrary.cmake"
      DEPENDS "${SECONDLOOK_ICU_DATA_LIBRARY}" "${CMAKE_CURRENT_LIST_DIR}/IcuDataFromLibrary.cmake"
      COMMENT "Taking ICU's data out of ${SECONDLOOK_ICU_DATA_LIBRARY}"
      VERBATIM)
    add_custom_target(icu-data DEPENDS "${icu_full}")
    set(icu_depends icu-data)
  endif()
endif()
if((EXISTS "${icu_full}" OR icu_depends) AND ICUPKG)
  set(icu_arguments -DICUPKG=${ICUPKG} -DICU_FULL=${icu_full})
else()
  set(SECONDLOOK_ICU_SOURCE "")
endif()

add_custom_target(android-assets
  COMMAND "${CMAKE_COMMAND}" -DSOURCE=${SECONDLOOK_ASSETS_DIR}
          -DGENERATED=${SECONDLOOK_GENERATED_ASSETS_DIR}
          -DOUTPUT=${SECONDLOOK_PACKAGE_DIR}/assets -DSUBSET=${PYFTSUBSET} ${icu_arguments}
          -P "${CMAKE_CURRENT_LIST_DIR}/PackAssets.cmake"
  # librsvg reads a style sheet only from beside the picture: the icon borrows the sprites'.
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${icon_work}"
  COMMAND "${CMAKE_COMMAND}" -E copy "${CMAKE_SOURCE_DIR}/android/icon/app_icon.svg"
          "${CMAKE_SOURCE_DIR}/assets/art/palette.css" "${icon_work}/"
  ${icon_commands}
  COMMAND "${RSVG_CONVERT}" --width 512 --height 512
          --output "${SECONDLOOK_PACKAGE_DIR}/store_icon.png" "${icon_work}/app_icon.svg"
  COMMENT "Packing the phone's assets and icons into ${SECONDLOOK_PACKAGE_DIR}"
  VERBATIM)
add_dependencies(android-assets artwork sounds credits_page ${icu_depends})

add_custom_target(package-size
  COMMAND "${CMAKE_STRIP}" -o "${SECONDLOOK_PACKAGE_DIR}/secondlook.stripped"
          "$<TARGET_FILE:secondlook>"
  COMMAND "${CMAKE_COMMAND}" -DBINARY=${SECONDLOOK_PACKAGE_DIR}/secondlook.stripped
          -DASSETS=${SECONDLOOK_PACKAGE_DIR}/assets -DLIMIT_MB=20
          -DARCH=${CMAKE_SYSTEM_PROCESSOR} -DICU_SOURCE=${SECONDLOOK_ICU_SOURCE}
          -P "${CMAKE_CURRENT_LIST_DIR}/PackageSize.cmake"
  VERBATIM)
add_dependencies(package-size android-assets secondlook)
