# The Debian package: cpack -G DEB in a Release build (scripts/package) makes
# calvora_1.00_<architecture>.deb from what the install rules put in place.
set(CPACK_PACKAGE_NAME calvora)
# The program calls itself 1.00; the project's two-part version would read 1.0.
set(CPACK_PACKAGE_VERSION 1.00)
set(CPACK_PACKAGE_VENDOR Tovik)
set(CPACK_PACKAGE_CONTACT "Tovik <calvora@tovik.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL https://tovik.org/calvora/)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small scientific calculator drawn as a handheld one")
set(CPACK_PACKAGE_DESCRIPTION
  "Calvora is a small desktop scientific calculator: one fixed-size window
drawn as the face of a handheld calculator, with a display, a round clear
key and 29 keys, worked with the mouse.

Besides the four basic operations it has powers, remainders, absolute
value, change of sign, square, square root, reciprocal, pi, sine, cosine
and tangent in degrees, and the factorial. It computes with GNU GMP and
MPFR, exactly or correctly rounded, so every one of the 15 digits it shows
is right.")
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

include(CPack)
