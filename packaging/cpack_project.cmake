# Read by cpack as it makes a package: the long description, as the build has
# filled it in from description.txt and the key tables.
if(NOT EXISTS "${CPACK_CALVORA_DESCRIPTION_FILE}")
  message(FATAL_ERROR "${CPACK_CALVORA_DESCRIPTION_FILE} is missing: build the calvora_documents target first")
endif()
file(READ "${CPACK_CALVORA_DESCRIPTION_FILE}" CPACK_PACKAGE_DESCRIPTION)
string(STRIP "${CPACK_PACKAGE_DESCRIPTION}" CPACK_PACKAGE_DESCRIPTION)
