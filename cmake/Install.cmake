# Nothing installed names the prefix, so it may be chosen at install time and the tree may be moved afterwards.
include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/QXTradeAPI)

# The library finds its portal beside itself.
set_target_properties(QXTradeAPI PROPERTIES INSTALL_RPATH $ORIGIN)
install(TARGETS qxPortalAPI)
install(TARGETS QXTradeAPI EXPORT QXTradeAPI INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/QXTradeAPI)
# The log printer needs no library of its own.
install(TARGETS qx-log)
install(DIRECTORY src/api/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/QXTradeAPI FILES_MATCHING PATTERN *.h)

install(EXPORT QXTradeAPI NAMESPACE QXTradeAPI:: FILE QXTradeAPIConfig.cmake DESTINATION ${package_dir})
write_basic_package_version_file(QXTradeAPIConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/QXTradeAPIConfigVersion.cmake DESTINATION ${package_dir})

file(RELATIVE_PATH includedir_from_libdir ${CMAKE_INSTALL_FULL_LIBDIR} ${CMAKE_INSTALL_FULL_INCLUDEDIR})
configure_file(cmake/QXTradeAPI.pc.in QXTradeAPI.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/QXTradeAPI.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
