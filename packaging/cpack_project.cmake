# Read by cpack as it makes a package: the long description, as the build has
# filled it in from description.txt and the key tables (packaging/CMakeLists.txt).
# A build without those texts makes no Debian package.
if(EXISTS "${CPACK_CALVORA_DESCRIPTION_FILE}")
  file(READ "${CPACK_CALVORA_DESCRIPTION_FILE}" CPACK_PACKAGE_DESCRIPTION)
  string(STRIP "${CPACK_PACKAGE_DESCRIPTION}" CPACK_PACKAGE_DESCRIPTION)
elseif(CPACK_GENERATOR STREQUAL "DEB")
  message(FATAL_ERROR "${CPACK_CALVORA_DESCRIPTION_FILE} is missing: build the calvora_documents target first")
endif()
