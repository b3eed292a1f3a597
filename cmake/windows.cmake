# What the native Windows build installs, and the zip that `cpack -G ZIP`
# makes of it: fftgen-<version>-win64.zip (or -win32) with both programs, the
# README and the licence. The tests run on Linux (tests/windows drives these
# programs under Wine); only the adapter's check is built here.
install(TARGETS fftgen fftgen-window RUNTIME DESTINATION .)
install(FILES README.md DESTINATION .)
if(EXISTS ${PROJECT_SOURCE_DIR}/LICENSE)
  install(FILES LICENSE DESTINATION .)
endif()

set(CPACK_GENERATOR ZIP)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_NAME fftgen)
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(CPACK_SYSTEM_NAME win64)
else()
  set(CPACK_SYSTEM_NAME win32)
endif()
include(CPack)
