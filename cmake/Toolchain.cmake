# Compiler settings shared by every target: warnings, floating point, ccache, sanitizers.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_C_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
  set(CMAKE_CXX_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
endif()

# Numbers must come out the same on every build: no fused multiply-add, no fast-math.
add_compile_options(-ffp-contract=off -fno-fast-math)

set(PV_WARNING_FLAGS -Wall -Wextra -Wpedantic)
if(PV_WERROR)
  list(APPEND PV_WARNING_FLAGS -Werror)
endif()

if(PV_FUZZ)
  set(PV_SANITIZE ON)
endif()

if(PV_SANITIZE)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "The sanitizer build needs clang (CC=clang CXX=clang++)")
  endif()
  set(PV_SAN_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${PV_SAN_FLAGS})
  add_link_options(${PV_SAN_FLAGS})
  if(PV_FUZZ)
    # Coverage for the libraries the fuzz targets drive; the runtime comes with the targets.
    add_compile_options(-fsanitize=fuzzer-no-link)
  endif()
endif()
