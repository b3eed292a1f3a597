# What `cmake --install` puts under the prefix, and the Debian package that
# `cpack` makes of it:
#   bin/fftgen, bin/fftgen-window          the programs, side by side
#   share/man/man1/fftgen.1.gz             the manual page
#   lib/cmake/fftgen/                      find_package(fftgen): fftgen::fftgen
#                                          and fftgen_add_transform()
#   share/doc/fftgen/                      LICENSE, README.md, copyright

set(programs fftgen)
if(TARGET fftgen-window)
  list(APPEND programs fftgen-window)
endif()
install(TARGETS ${programs} EXPORT fftgenTargets
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The manual page, with this version in its title line.
set(man_page ${PROJECT_BINARY_DIR}/fftgen.1)
configure_file(${PROJECT_SOURCE_DIR}/docs/fftgen.1.in ${man_page} @ONLY)
file(ARCHIVE_CREATE OUTPUT ${man_page}.gz PATHS ${man_page} FORMAT raw COMPRESSION GZip)
install(FILES ${man_page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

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

# cpack: fftgen_<version>_<arch>.deb, its dependencies found by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fftgen)
set(CPACK_PACKAGE_CONTACT "the fftgen authors <fftgen@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(TARGET fftgen-window)
  # The window's Japanese labels.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-ipafont-gothic)
endif()
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Given a data count N (50 to 200000, not a prime), fftgen writes FFT<N>.cpp,\n"
    "a self-contained C/C++ source file with the forward and inverse transforms\n"
    "of N points. A CMake package lets a build write the files it compiles.")
include(CPack)
