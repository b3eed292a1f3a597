# The native Windows build (MinGW-w64, see the toolchain files beside this
# one): the core, the console fftgen.exe (the terminal form; without
# arguments it starts the window) and the GUI-subsystem fftgen-window.exe,
# app/'s window over the real Win32 headers, user32 and gdi32, with the CP932
# adapter of platform/windows. No Qt and no platform/win32. The tests run on
# Linux (tests/windows drives these programs under Wine); only the adapter's
# check is built here.
enable_language(RC)

add_library(fftgen_core STATIC)
target_include_directories(fftgen_core PUBLIC ${PROJECT_SOURCE_DIR})
# The disk behind the output file is Windows' own.
function(fftgen_core_sources)
  list(TRANSFORM ARGN REPLACE "^posix_disk\\.cpp$" windows_disk.cpp)
  target_sources(fftgen_core PRIVATE ${ARGN})
endfunction()
add_subdirectory(plan)
add_subdirectory(writer)

# The CP932 <-> UTF-16 conversion, shared by the window and the terminal.
add_library(fftgen_cp932_text STATIC platform/windows/cp932_text.cpp)
target_include_directories(fftgen_cp932_text PUBLIC ${PROJECT_SOURCE_DIR})

add_library(fftgen_command STATIC app/generate_command.cpp)
target_link_libraries(fftgen_command PUBLIC fftgen_core)

# A program that runs on a Windows with nothing installed: the C++ runtime
# linked in.
function(fftgen_windows_program target)
  target_link_options(${target} PRIVATE -static)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
endfunction()

add_executable(fftgen
  cli/main.cpp
  cli/command_line.cpp
  cli/exit_status.cpp
  cli/plan_printer.cpp
  cli/terminal_charset_windows.cpp
  cli/terminal_front_end.cpp
  cli/terminal_output.cpp
  cli/terminal_ui.cpp
  cli/usage.cpp
  cli/window_program_windows.cpp
)
target_link_libraries(fftgen PRIVATE fftgen_command fftgen_cp932_text)
target_compile_definitions(fftgen PRIVATE FFTGEN_VERSION="${PROJECT_VERSION}")
fftgen_windows_program(fftgen)

# app/ includes <windows.h>: platform/windows/include/windows.h, the real one
# with app/'s A calls mapped to the adapter.
add_executable(fftgen-window WIN32
  app/main_window.cpp
  app/win_main.cpp
  platform/windows/cp932_calls.cpp
  platform/windows/fftgen.rc
)
target_include_directories(fftgen-window PRIVATE ${PROJECT_SOURCE_DIR}/platform/windows/include)
target_link_libraries(fftgen-window PRIVATE fftgen_command fftgen_cp932_text user32 gdi32)
fftgen_windows_program(fftgen-window)

# The adapter's own checks, run under Wine by tests/windows on Linux.
if(FFTGEN_TESTS)
  add_executable(cp932_calls_check tests/windows/cp932_calls_check.cpp
                                   platform/windows/cp932_calls.cpp)
  target_link_libraries(cp932_calls_check PRIVATE fftgen_cp932_text user32)
  fftgen_windows_program(cp932_calls_check)
endif()

install(TARGETS fftgen fftgen-window RUNTIME DESTINATION .)
install(FILES README.md DESTINATION .)
if(EXISTS ${PROJECT_SOURCE_DIR}/LICENSE)
  install(FILES LICENSE DESTINATION .)
endif()

# cpack -G ZIP: fftgen-<version>-win64.zip (or -win32) with both programs,
# the README and the licence.
set(CPACK_GENERATOR ZIP)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_NAME fftgen)
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(CPACK_SYSTEM_NAME win64)
else()
  set(CPACK_SYSTEM_NAME win32)
endif()
include(CPack)
