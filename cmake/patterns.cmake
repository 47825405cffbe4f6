# The 4x4 and 5x5 boards' pattern tables, in one file: made at build time by tools/mkpatterns,
# installed with the game.
# The generator is always compiled optimized and without sanitizers, so a Debug or sanitizer tree
# does not spend minutes on it. A tree that cannot run it (a cross build) or that should share
# another tree's file is given that file with -DMOSARO_PATTERN_FILE=PATH.
set(MOSARO_PATTERN_FILE "" CACHE FILEPATH "A pattern table file made elsewhere, used instead of generating one")
set(MOSARO_PATTERN_NAME patterns4.bin)

if(MOSARO_PATTERN_FILE)
  set(MOSARO_PATTERN_TABLE ${MOSARO_PATTERN_FILE})
  # Beside this tree's program too, where it looks when nobody names a file.
  add_custom_target(mosaro_patterns ALL
                    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/share/mosaro
                    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${MOSARO_PATTERN_FILE}
                            ${PROJECT_BINARY_DIR}/share/mosaro/${MOSARO_PATTERN_NAME}
                    VERBATIM)
else()
  add_executable(mkpatterns ${PROJECT_SOURCE_DIR}/tools/mkpatterns.cpp
                            ${PROJECT_SOURCE_DIR}/src/core/search4/pattern.cpp
                            ${PROJECT_SOURCE_DIR}/src/core/search4/pattern5.cpp)
  target_include_directories(mkpatterns PRIVATE ${PROJECT_SOURCE_DIR}/src/core/search4)
  target_link_libraries(mkpatterns PRIVATE Threads::Threads)
  get_target_property(options mkpatterns COMPILE_OPTIONS)
  list(FILTER options EXCLUDE REGEX "sanitize")
  set_target_properties(mkpatterns PROPERTIES COMPILE_OPTIONS "${options};-O2" LINK_OPTIONS "")
  # The build tree mirrors the installed layout, where the program looks for it in a build tree.
  set(MOSARO_PATTERN_TABLE ${PROJECT_BINARY_DIR}/share/mosaro/${MOSARO_PATTERN_NAME})
  if(CMAKE_CROSSCOMPILING)
    if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
      message(FATAL_ERROR "a cross build needs -DMOSARO_PATTERN_FILE=PATH or an emulator to run mkpatterns")
    endif()
    set(runner ${CMAKE_CROSSCOMPILING_EMULATOR})
  else()
    set(runner "")
  endif()
  add_custom_command(OUTPUT ${MOSARO_PATTERN_TABLE}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/share/mosaro
                     COMMAND ${runner} $<TARGET_FILE:mkpatterns> ${MOSARO_PATTERN_TABLE}
                     DEPENDS mkpatterns
                     COMMENT "Building the 4x4 and 5x5 pattern tables"
                     VERBATIM)
  add_custom_target(mosaro_patterns ALL DEPENDS ${MOSARO_PATTERN_TABLE})
endif()
