# The library with its headers, a CMake package (the target qn_dox::qn_dox) and a pkg-config file.

include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/qn_dox)

install(TARGETS qn_dox EXPORT qn_dox INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY include/qn_dox TYPE INCLUDE)
install(EXPORT qn_dox NAMESPACE qn_dox:: FILE qn_dox-config.cmake DESTINATION ${package_dir})

write_basic_package_version_file(qn_dox-config-version.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/qn_dox-config-version.cmake DESTINATION ${package_dir})

# Relative to the file itself, so that the prefix may be chosen at installation.
file(RELATIVE_PATH includedir_from_libdir ${CMAKE_INSTALL_FULL_LIBDIR} ${CMAKE_INSTALL_FULL_INCLUDEDIR})
configure_file(cmake/qn_dox.pc.in qn_dox.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/qn_dox.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
