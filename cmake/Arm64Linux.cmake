# Toolchain for arm64 (aarch64) Linux: Debian's cross compilers (crossbuild-essential-arm64)
# against the arm64 libraries unpacked by scripts/arm64-sysroot; programs built here run
# under qemu-user (tests, test discovery, and the tools the build runs).
#   cmake -S . -B build/arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/Arm64Linux.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

if(NOT SECONDLOOK_ARM64_SYSROOT)
  get_filename_component(SECONDLOOK_ARM64_SYSROOT "${CMAKE_CURRENT_LIST_DIR}/../build/arm64-sysroot"
                         ABSOLUTE)
endif()
set(SECONDLOOK_ARM64_SYSROOT "${SECONDLOOK_ARM64_SYSROOT}" CACHE PATH "The arm64 libraries")
# The compiler checks read this file again in projects of their own: the same sysroot there,
# or the pkg-config folders below (the process's environment) would point at the default.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SECONDLOOK_ARM64_SYSROOT)
set(CMAKE_SYSROOT "${SECONDLOOK_ARM64_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH "${SECONDLOOK_ARM64_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads the sysroot's .pc files and prefixes their paths with it.
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${SECONDLOOK_ARM64_SYSROOT}")
set(ENV{PKG_CONFIG_LIBDIR}
    "${SECONDLOOK_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${SECONDLOOK_ARM64_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

find_program(QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${QEMU_AARCH64};-L;${SECONDLOOK_ARM64_SYSROOT}")
