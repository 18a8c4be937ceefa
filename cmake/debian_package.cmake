# make deb: cgadraw_VERSION_ARCH.deb through CPack, its dependencies computed from the binaries
# by dpkg-shlibdeps. Only a build for the package (CGADRAW_DEBIAN, prefix /usr) adds what
# Debian asks of a package: the copyright file, the changelog and lintian's overrides.
option(CGADRAW_DEBIAN "Add the files of the Debian package to the install" OFF)
if(NOT CGADRAW_DEBIAN)
  return()
endif()

set(CGADRAW_MAINTAINER "cgadraw developers <cgadraw@users.noreply.invalid>" CACHE STRING
  "The package's Maintainer field (set to the project's real contact)")
string(TIMESTAMP CGADRAW_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
# A native package (its version has no Debian revision): the changelog is changelog.gz.
configure_file(${CMAKE_SOURCE_DIR}/desktop/debian/changelog.in ${made}/changelog @ONLY)
add_custom_command(OUTPUT ${made}/changelog.gz
  COMMAND gzip -9n -c ${made}/changelog > ${made}/changelog.gz
  DEPENDS ${made}/changelog)
add_custom_target(cgadraw_changelog ALL DEPENDS ${made}/changelog.gz)
install(FILES ${CMAKE_SOURCE_DIR}/desktop/debian/copyright ${made}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_SOURCE_DIR}/desktop/debian/lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME cgadraw)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cgadraw)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CGADRAW_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "keyboard drawing program on an emulated colour graphics adapter")
set(CPACK_PACKAGE_DESCRIPTION
  "A drawing program of the mid-1980s PC, recreated: a 320x200 four-colour
picture, or a 640x200 two-colour one, drawn with the function keys alone.
Points, lines, circles, boxes, fills, copied blocks and stroke-font lettering
are recorded as a drawing that can be replayed, deformed and undone.

The window program, headless runs driven by key scripts, and exports to PNG,
SVG, animated GIF and HP-GL.")
include(CPack)
