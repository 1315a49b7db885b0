# Installs libraries, headers and tools, a CMake package (find_package(Pellix)) and pellix.pc.
include(CMakePackageConfigHelpers)

if(EXISTS ${PROJECT_SOURCE_DIR}/cmake/PellixResources.cmake)
  install(FILES cmake/PellixResources.cmake DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Pellix)
endif()

get_property(pellix_targets GLOBAL PROPERTY PELLIX_INSTALLED_TARGETS)
install(TARGETS ${pellix_targets} EXPORT PellixTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(EXPORT PellixTargets NAMESPACE Pellix:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Pellix)

configure_package_config_file(cmake/PellixConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/PellixConfig.cmake
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Pellix)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/PellixConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/PellixConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/PellixConfigVersion.cmake
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Pellix)

set(pellix_pc_libs "")
foreach(t IN LISTS pellix_targets)
  get_target_property(type ${t} TYPE)
  if(type STREQUAL "SHARED_LIBRARY")
    get_target_property(out ${t} OUTPUT_NAME)
    string(APPEND pellix_pc_libs " -l${out}")
  endif()
endforeach()
# The prefix is found from the .pc file's own place, so an install with --prefix elsewhere
# than the configured prefix still points at itself.
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
  set(pellix_pc_prefix "${CMAKE_INSTALL_PREFIX}")
else()
  file(RELATIVE_PATH pellix_pc_up "/prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/prefix")
  string(REGEX REPLACE "/$" "" pellix_pc_up "${pellix_pc_up}")
  set(pellix_pc_prefix "\${pcfiledir}/${pellix_pc_up}")
endif()
configure_file(cmake/pellix.pc.in ${CMAKE_CURRENT_BINARY_DIR}/pellix.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/pellix.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
