# Installing liborvik as a package other builds can use:
#
#   lib/liborvik.so.<version> (soname liborvik.so.<major>), include/orvik.h,
#   bin/orvik, share/java/orvik.jar,
#   lib/cmake/orvik/     find_package(orvik) -> the imported target orvik::orvik
#   lib/pkgconfig/orvik.pc
#
# Both package files find the installation relative to themselves, so a tree
# installed with `cmake --install build --prefix DIR` works wherever DIR is.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)
if(NOT TARGET orvik)
  return()  # a tree without the shared library installs nothing
endif()

# Consumers of the library see its one public header, orvik.h, and nothing else.
target_include_directories(orvik INTERFACE
  $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>
  $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)

# Android loads JNI libraries by their plain name; a versioned soname is for
# the other platforms' loaders and package managers.
if(NOT ANDROID)
  set_target_properties(orvik PROPERTIES
    VERSION ${PROJECT_VERSION}
    SOVERSION ${PROJECT_VERSION_MAJOR})
endif()

install(TARGETS orvik EXPORT orvikTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/include/orvik.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
if(TARGET orvik_cli)
  install(TARGETS orvik_cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
if(TARGET orvik_java)
  install_jar(orvik_java DESTINATION ${CMAKE_INSTALL_DATADIR}/java)
endif()

set(ORVIK_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/orvik)
install(EXPORT orvikTargets NAMESPACE orvik:: FILE orvikTargets.cmake
  DESTINATION ${ORVIK_CMAKE_DIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/orvikConfig.cmake.in
  ${PROJECT_BINARY_DIR}/orvikConfig.cmake INSTALL_DESTINATION ${ORVIK_CMAKE_DIR})
# Before 1.0 every minor version may change the interface.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/orvikConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/orvikConfig.cmake ${PROJECT_BINARY_DIR}/orvikConfigVersion.cmake
  DESTINATION ${ORVIK_CMAKE_DIR})

# pkg-config: the prefix is found from the .pc file's own directory.
file(RELATIVE_PATH ORVIK_PC_TO_PREFIX /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" ORVIK_PC_TO_PREFIX "${ORVIK_PC_TO_PREFIX}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/orvik.pc.in ${PROJECT_BINARY_DIR}/orvik.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/orvik.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
