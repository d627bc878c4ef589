include(GNUInstallDirs)

install(TARGETS show_values pointer_distance RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
