# What make install and the Debian package put where (GNUInstallDirs under the prefix): the
# two executables, the data they find beside themselves, the desktop's files (menu entry,
# metainfo, icons, file types), the manual page and the licences.
install(TARGETS cgadraw)
install(TARGETS ${WINDOW_PROGRAM} DESTINATION ${WINDOW_PROGRAM_DIR})
file(GLOB program_data CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/FONT.*
  ${CMAKE_SOURCE_DIR}/data/KOLTLOGO.*)
install(FILES ${program_data} DESTINATION ${DATA_DIR})

set(APP_ID org.cgadraw.cgadraw)
set(desktop ${CMAKE_SOURCE_DIR}/desktop)
set(made ${CMAKE_BINARY_DIR}/desktop)

# The icon is the logo's framed picture as the program shows it, made by tools/iconmake.
add_custom_command(OUTPUT ${made}/cgadraw.png ${made}/cgadraw.svg
  COMMAND ${CMAKE_COMMAND} -E make_directory ${made}
  COMMAND iconmake ${CMAKE_SOURCE_DIR}/data ${made}/cgadraw.png ${made}/cgadraw.svg
  DEPENDS iconmake ${CMAKE_SOURCE_DIR}/data/KOLTLOGO.1 ${CMAKE_SOURCE_DIR}/data/KOLTLOGO.2
  COMMENT "Making the icon from the logo")
add_custom_command(OUTPUT ${made}/cgadraw.1.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${made}
  COMMAND gzip -9n -c ${desktop}/cgadraw.1 > ${made}/cgadraw.1.gz
  DEPENDS ${desktop}/cgadraw.1)
add_custom_target(cgadraw_desktop ALL DEPENDS ${made}/cgadraw.png ${made}/cgadraw.1.gz)

# The metainfo names the release and where the screenshot (docs/screenshot.png, made by the
# program from docs/quick_start.keys) is published.
set(CGADRAW_SCREENSHOT_URL "https://cgadraw.invalid/screenshot.png" CACHE STRING
  "Where the published screenshot is, for the metainfo (set to the project's real address)")
string(TIMESTAMP CGADRAW_RELEASE_DATE "%Y-%m-%d" UTC)
configure_file(${desktop}/${APP_ID}.metainfo.xml.in ${made}/${APP_ID}.metainfo.xml @ONLY)

install(FILES ${desktop}/${APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${made}/${APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${desktop}/cgadraw-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
  RENAME ${APP_ID}.xml)
install(FILES ${made}/cgadraw.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${made}/cgadraw.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
install(FILES ${made}/cgadraw.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/data/HERSHEY.txt
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

include(cmake/debian_package.cmake)
