# What a Windows build (cross-built with MinGW-w64, see the toolchain files
# beside this one) needs that Debian's packages give only for Linux:
# GoogleTest built from its sources, the two header-only libraries as
# targets, one static zembra.exe, and wine to run the tests.

# No DLL beyond Windows' own: the C++ runtime and winpthreads go inside.
add_link_options(-static)
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)

# CLI11 and nlohmann-json are headers only; their folders alone are put on
# the include path, not the host's whole /usr/include.
set(ZEMBRA_HEADER_ONLY ${CMAKE_BINARY_DIR}/header-only)
file(MAKE_DIRECTORY ${ZEMBRA_HEADER_ONLY})
foreach(dir CLI nlohmann)
  if(NOT EXISTS ${ZEMBRA_HEADER_ONLY}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${ZEMBRA_HEADER_ONLY}/${dir} SYMBOLIC)
  endif()
endforeach()
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${ZEMBRA_HEADER_ONLY})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${ZEMBRA_HEADER_ONLY})

# Programs run under wine through a wrapper that keeps wine's helpers off
# the caller's pipes, in a prefix of this build's own.
set(ZEMBRA_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/tools/wine-run.sh ${ZEMBRA_WINE_PREFIX})

function(zembra_googletest)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # Its own GTest:: names come with it.
  foreach(target gtest gtest_main gmock gmock_main)
    target_compile_options(${target} PRIVATE -w -Wno-error)
  endforeach()
endfunction()

