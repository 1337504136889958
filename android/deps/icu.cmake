# ICU for the phone. The engine uses ICU's C++ API (month names per culture, language
# tags), which Android does not offer to apps, so ICU is built here as static libraries.
# ICU's cross build runs ICU's own tools, so a build for the building machine comes first.
# Its data is not linked in: the desktop build's android-assets target cuts ICU's data file
# down to the game's 13 languages (cmake/TrimIcuData.cmake) and packs it as
# icu/icudt72l.dat; AndroidMain points ICU at it before any use.
include(ExternalProject)
set(ICU_SOURCE "${THIRD_PARTY}/icu/source")
set(ICU_HOST_BUILD "${CMAKE_BINARY_DIR}/icu-host")
set(ICU_PREFIX "${CMAKE_BINARY_DIR}/icu-android")
set(ICU_OPTIONS --enable-static --disable-shared --disable-tests --disable-samples
                --disable-extras --disable-icuio --disable-layoutex)

find_program(MAKE_PROGRAM NAMES gmake make REQUIRED)
ExternalProject_Add(icu_host
  SOURCE_DIR "${ICU_SOURCE}"
  BINARY_DIR "${ICU_HOST_BUILD}"
  CONFIGURE_COMMAND "${ICU_SOURCE}/configure" ${ICU_OPTIONS}
  BUILD_COMMAND "${MAKE_PROGRAM}" -j8
  INSTALL_COMMAND "")

set(icu_flags "--target=${CMAKE_C_COMPILER_TARGET} --sysroot=${CMAKE_SYSROOT} -fPIC -Os -ffunction-sections -fdata-sections")
ExternalProject_Add(icu_android
  DEPENDS icu_host
  SOURCE_DIR "${ICU_SOURCE}"
  BINARY_DIR "${CMAKE_BINARY_DIR}/icu-android-build"
  INSTALL_DIR "${ICU_PREFIX}"
  CONFIGURE_COMMAND "${CMAKE_COMMAND}" -E env
    "CC=${CMAKE_C_COMPILER}" "CXX=${CMAKE_CXX_COMPILER}" "AR=${CMAKE_AR}" "RANLIB=${CMAKE_RANLIB}"
    "CFLAGS=${icu_flags}" "CXXFLAGS=${icu_flags} -std=c++17"
    "${ICU_SOURCE}/configure" --host=${CMAKE_C_COMPILER_TARGET} --with-cross-build=${ICU_HOST_BUILD}
    --with-data-packaging=archive --disable-tools --prefix=<INSTALL_DIR> ${ICU_OPTIONS}
  BUILD_COMMAND "${MAKE_PROGRAM}" -j8
  INSTALL_COMMAND "${MAKE_PROGRAM}" install
  BUILD_BYPRODUCTS "${ICU_PREFIX}/lib/libicuuc.a" "${ICU_PREFIX}/lib/libicui18n.a")

file(MAKE_DIRECTORY "${ICU_PREFIX}/include")
foreach(part IN ITEMS uc i18n)
  add_library(ICU::${part} STATIC IMPORTED GLOBAL)
  set_target_properties(ICU::${part} PROPERTIES
    IMPORTED_LOCATION "${ICU_PREFIX}/lib/libicu${part}.a"
    INTERFACE_INCLUDE_DIRECTORIES "${ICU_PREFIX}/include"
    INTERFACE_COMPILE_DEFINITIONS "U_STATIC_IMPLEMENTATION")
  add_dependencies(ICU::${part} icu_android)
endforeach()
set_property(TARGET ICU::i18n APPEND PROPERTY INTERFACE_LINK_LIBRARIES ICU::uc)
