# The Debian package: cpack -G DEB in a Release build (scripts/package) makes
# calvora_1.00+N_<architecture>.deb (N the build number) from what the
# install rules put in place.
set(CPACK_PACKAGE_NAME calvora)
# The program calls itself 1.00; the project's two-part version would read 1.0.
set(CPACK_PACKAGE_VERSION 1.00)
# The build number (CMakeLists.txt) after a "+", 1.00+N, which a later
# commit's package upgrades: no Debian revision, the package being native
# (its changelog is changelog.gz). scripts/package-windows reads it from here.
set(CPACK_DEBIAN_PACKAGE_VERSION ${CPACK_PACKAGE_VERSION}+${calvora_build_number})
set(CPACK_CALVORA_BUILD_NUMBER ${calvora_build_number})
set(CPACK_PACKAGE_VENDOR Tovik)
set(CPACK_PACKAGE_CONTACT "Tovik <calvora@tovik.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL https://tovik.org/calvora/)
# The description is written once, in description.txt: its first line is the
# summary; the rest names the keys, so the build fills it in from the key tables
# (packaging/CMakeLists.txt) and cpack reads it from there (cpack_project.cmake).
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/description.txt CPACK_PACKAGE_DESCRIPTION_SUMMARY LIMIT_COUNT 1)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/description.txt)
set(CPACK_CALVORA_DESCRIPTION_FILE ${CMAKE_BINARY_DIR}/packaging/description.txt)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack_project.cmake)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_LIST_DIR}/../LICENSE)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Beside the libraries: the display's font where Comic Sans MS is missing, and
# the toolkit's default sans-serif font for the keys.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-comic-neue, fonts-dejavu-core")
# Without them Qt runs on XWayland in a Wayland session, and Qt's own words (the
# boxes' OK) are English in every language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n")

include(CPack)
