# What make install and the Debian package put where (GNUInstallDirs under the prefix).
install(TARGETS cgadraw)
install(TARGETS ${WINDOW_PROGRAM} DESTINATION ${WINDOW_PROGRAM_DIR})
file(GLOB program_data CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/FONT.*
  ${CMAKE_SOURCE_DIR}/data/KOLTLOGO.*)
install(FILES ${program_data} DESTINATION ${DATA_DIR})
