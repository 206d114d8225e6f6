# The program on Windows: a GUI program (no console window), with its icon,
# its version and its manifest in the executable's resource. Included from
# window/CMakeLists.txt.
find_program(ICOTOOL icotool REQUIRED)
set(calvora_icon_images ${calvora_icon_sizes})
list(TRANSFORM calvora_icon_images REPLACE "^(.+)$" "${CMAKE_SOURCE_DIR}/assets/icon-\\1.png")
# 16 to 64 pixels as bitmaps, which every part of Windows reads; the largest
# as PNG, as Windows keeps large icons.
list(POP_BACK calvora_icon_images calvora_icon_largest)
add_custom_command(
  OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/calvora.ico
  COMMAND ${ICOTOOL} --create --output=${CMAKE_CURRENT_BINARY_DIR}/calvora.ico
    ${calvora_icon_images} --raw=${calvora_icon_largest}
  DEPENDS ${calvora_icon_images} ${calvora_icon_largest}
  VERBATIM)

# The program's version, 1.00, and the build's (CMakeLists.txt), as the
# installer's too: 1.00.N.
set(calvora_package_version "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}0.${calvora_build_number}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/calvora.rc.in ${CMAKE_CURRENT_BINARY_DIR}/calvora.rc @ONLY)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/calvora.rc PROPERTIES
  OBJECT_DEPENDS "${CMAKE_CURRENT_BINARY_DIR}/calvora.ico;${CMAKE_CURRENT_LIST_DIR}/calvora.manifest")
target_sources(calvora PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/calvora.rc)
set_target_properties(calvora PROPERTIES WIN32_EXECUTABLE ON)
