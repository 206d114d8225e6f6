# The screen resolutions the Windows tests run Wine at, each in a prefix of
# its own (tests/windows/wine-run): the program's window in the prefix's own
# fonts, and the captions in the fonts Wine ships as well.
set(CALVORA_WINE_WINDOW_DPIS 96 192)
set(CALVORA_WINE_CAPTION_DPIS 120 144 168)

# cmake -P: the prefixes these need, a line each: the resolution, and "wine"
# where the fonts Wine ships go in (tests/windows/wine-prefixes reads them).
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  foreach(dpi IN LISTS CALVORA_WINE_WINDOW_DPIS)
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${dpi}")
  endforeach()
  foreach(dpi IN LISTS CALVORA_WINE_CAPTION_DPIS)
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${dpi} wine")
  endforeach()
endif()
