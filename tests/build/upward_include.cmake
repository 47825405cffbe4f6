cmake_minimum_required(VERSION 3.25)
# Builds the probe that includes a part above its own and expects the build to fail for that
# reason alone: the header is not on its part's include path.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target upward_include_probe
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0)
  message(FATAL_ERROR "the board part built with the game part's header in it")
endif()
if(NOT output MATCHES "game\\.h: No such file")
  message(FATAL_ERROR "the probe failed, but not for want of the header:\n${output}")
endif()
