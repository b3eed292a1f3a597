# What `cmake --install` puts under the prefix, and the Debian package that
# `cpack` makes of it:
#   bin/fftgen, bin/fftgen-window          the programs, side by side
#   share/man/man1/fftgen.1.gz,            the manual pages
#     fftgen-window.1.gz
#   share/applications/fftgen.desktop,     the window's desktop entry and icons
#     share/icons/hicolor/<N>x<N>/apps/fftgen.png (16 to 256),
#     share/icons/hicolor/scalable/apps/fftgen.svg
#   share/bash-completion/completions/fftgen  bash completion of fftgen
#   lib/cmake/fftgen/                      find_package(fftgen): fftgen::fftgen
#                                          and fftgen_add_transform()
#   share/doc/fftgen/                      LICENSE, README.md, copyright,
#                                          changelog.gz

set(programs fftgen)
if(TARGET fftgen-window)
  list(APPEND programs fftgen-window)
endif()
install(TARGETS ${programs} EXPORT fftgenTargets
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The manual pages and the changelog are compressed at build time with
# gzip -n -9, as Debian wants them: no name and no time stamp inside, so
# every build makes the same bytes. Without gzip they are installed as they
# are (man reads both).
find_program(FFTGEN_GZIP gzip)
mark_as_advanced(FFTGEN_GZIP)
set(compressed_docs)
function(fftgen_install_compressed file destination)
  if(FFTGEN_GZIP)
    get_filename_component(name ${file} NAME)
    set(compressed ${PROJECT_BINARY_DIR}/compressed/${name}.gz)
    add_custom_command(OUTPUT ${compressed}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/compressed
      COMMAND ${CMAKE_COMMAND} -E copy ${file} ${PROJECT_BINARY_DIR}/compressed/${name}
      COMMAND ${FFTGEN_GZIP} -n -9 -f ${PROJECT_BINARY_DIR}/compressed/${name}
      DEPENDS ${file}
      COMMENT "Compressing ${name}"
      VERBATIM)
    set(compressed_docs ${compressed_docs} ${compressed} PARENT_SCOPE)
    install(FILES ${compressed} DESTINATION ${destination})
  else()
    install(FILES ${file} DESTINATION ${destination})
  endif()
endfunction()

# The manual pages, with this version in their title lines.
set(man_pages fftgen)
if(TARGET fftgen-window)
  list(APPEND man_pages fftgen-window)
endif()
foreach(page ${man_pages})
  configure_file(${PROJECT_SOURCE_DIR}/docs/${page}.1.in ${PROJECT_BINARY_DIR}/${page}.1 @ONLY)
  fftgen_install_compressed(${PROJECT_BINARY_DIR}/${page}.1 ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
# The changelog, in Debian's form, under the name Debian gives it in a
# native package.
fftgen_install_compressed(${PROJECT_SOURCE_DIR}/docs/changelog ${CMAKE_INSTALL_DOCDIR})
if(compressed_docs)
  add_custom_target(fftgen_compressed_docs ALL DEPENDS ${compressed_docs})
endif()

install(FILES ${PROJECT_SOURCE_DIR}/cli/fftgen.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME fftgen)

# The window in the desktop's menus, with icon 101 in the hicolor theme's
# sizes and as a scalable picture (drawn from the same picture by
# resources/make_icon.py).
if(TARGET fftgen-window)
  install(FILES ${PROJECT_SOURCE_DIR}/docs/fftgen.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  set(icon_dir ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/fftgen.png DESTINATION ${icon_dir}/32x32/apps)
  foreach(size 16 22 24 48 64 128 256)
    install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/fftgen-${size}.png
            DESTINATION ${icon_dir}/${size}x${size}/apps RENAME fftgen.png)
  endforeach()
  install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/fftgen.svg
          DESTINATION ${icon_dir}/scalable/apps)
endif()

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/fftgen)
install(EXPORT fftgenTargets NAMESPACE fftgen:: DESTINATION ${package_dir})
include(CMakePackageConfigHelpers)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/fftgenConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_SOURCE_DIR}/cmake/fftgenConfig.cmake
              ${PROJECT_SOURCE_DIR}/cmake/fftgen_add_transform.cmake
              ${PROJECT_BINARY_DIR}/fftgenConfigVersion.cmake
        DESTINATION ${package_dir})

# The licence, also in the machine-readable form Debian reads.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license_text)
string(REGEX REPLACE "\n$" "" license_text "${license_text}")
string(REGEX REPLACE "\n\n" "\n.\n" license_text "${license_text}")
string(REPLACE "\n" "\n " license_text "${license_text}")
file(WRITE ${PROJECT_BINARY_DIR}/copyright
     "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
     "Upstream-Name: fftgen\n\n"
     "Files: *\nCopyright: the fftgen authors\nLicense: Expat\n ${license_text}\n")
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/README.md
              ${PROJECT_BINARY_DIR}/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# cpack: fftgen_<version>_<arch>.deb, its dependencies found by
# dpkg-shlibdeps. Built from a build configured with dpkg-buildflags' flags
# (README), its programs are hardened as Debian's own.
set(FFTGEN_PACKAGE_CONTACT "${FFTGEN_MAINTAINER}"
    CACHE STRING "The Maintainer of the Debian package")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fftgen)
set(CPACK_PACKAGE_CONTACT "${FFTGEN_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PROJECT_HOMEPAGE_URL}")
# The same bytes from every build of the same sources: cpack dates every
# member of the package (and gzip's headers carry no time) by
# SOURCE_DATE_EPOCH, which is, unless the environment gives one, the time of
# the changelog's latest entry, as dpkg takes it.
file(STRINGS ${PROJECT_SOURCE_DIR}/docs/changelog signature REGEX "^ -- " LIMIT_COUNT 1)
string(REGEX REPLACE "^ -- .*>  " "" changelog_date "${signature}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/changelog)
execute_process(COMMAND date -u -d "${changelog_date}" +%s OUTPUT_VARIABLE changelog_epoch
                RESULT_VARIABLE date_status OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT date_status EQUAL 0 OR NOT changelog_epoch MATCHES "^[0-9]+$")
  message(FATAL_ERROR "docs/changelog: the latest entry's date '${changelog_date}' cannot be read")
endif()
file(WRITE ${PROJECT_BINARY_DIR}/cpack_project.cmake
     "if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})\n"
     "  set(ENV{SOURCE_DATE_EPOCH} ${changelog_epoch})\n"
     "endif()\n")
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/cpack_project.cmake)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(TARGET fftgen-window)
  # The window's Japanese labels; dpkg-shlibdeps adds the libraries to these.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic | fonts-japanese-gothic")
  # Qt's wayland platform, for the window on a Wayland desktop.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
endif()
# The summary line is CPACK_PACKAGE_DESCRIPTION_SUMMARY; this is the
# paragraph under it, one string (a list would put its ';' into the text).
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Given a data count N (50 to 200000, not a prime), fftgen writes FFT<N>.cpp,\n"
  "a self-contained C/C++ source file with the forward and inverse transforms\n"
  "of N points. A CMake package lets a build write the files it compiles.")
include(CPack)
