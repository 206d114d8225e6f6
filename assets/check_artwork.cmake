# Draws every picture into OUTPUT and checks that each one, and nothing else,
# matches the copy kept in KEPT byte for byte.
#
#   cmake -DDRAW=draw_artwork -DOUTPUT=dir -DKEPT=assets -DFILES="a;b" -P check_artwork.cmake
#
# EMULATOR, if set, runs DRAW (a cross-built one).

foreach(variable DRAW OUTPUT KEPT FILES)
  if(NOT DEFINED ${variable} OR "${${variable}}" STREQUAL "")
    message(FATAL_ERROR "check_artwork: ${variable} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE "${OUTPUT}")
file(MAKE_DIRECTORY "${OUTPUT}")
execute_process(COMMAND ${EMULATOR} "${DRAW}" "${OUTPUT}" RESULT_VARIABLE drawn)
if(NOT drawn EQUAL 0)
  message(FATAL_ERROR "check_artwork: draw_artwork failed (${drawn})")
endif()

file(GLOB produced RELATIVE "${OUTPUT}" "${OUTPUT}/*")
list(SORT produced)
set(expected ${FILES})
list(SORT expected)
if(NOT produced STREQUAL expected)
  message(FATAL_ERROR "check_artwork: draw_artwork wrote [${produced}], expected [${expected}]")
endif()

set(differ "")
foreach(name IN LISTS FILES)
  if(NOT EXISTS "${KEPT}/${name}")
    list(APPEND differ "${name} (not kept in ${KEPT})")
    continue()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUTPUT}/${name}" "${KEPT}/${name}"
                  RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    list(APPEND differ "${name}")
  endif()
endforeach()

if(differ)
  string(REPLACE ";" ", " differ "${differ}")
  message(FATAL_ERROR "check_artwork: these pictures differ from what draw_artwork draws now: ${differ}\n"
                      "Redraw them with assets/draw and commit the result.")
endif()
list(LENGTH FILES count)
message(STATUS "check_artwork: all ${count} pictures match")
