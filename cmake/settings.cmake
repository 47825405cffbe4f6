# Reads the application's id, home page and contact address from src/gui/settings.h, their one
# place, so the installed files and the package name what the program names.
set(MOSARO_SETTINGS_HEADER ${PROJECT_SOURCE_DIR}/src/gui/settings.h)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${MOSARO_SETTINGS_HEADER})

function(mosaro_setting variable name)
  file(STRINGS ${MOSARO_SETTINGS_HEADER} line REGEX "const char\\* ${name} = \"[^\"]*\";")
  if(NOT line MATCHES "\"([^\"]+)\"")
    message(FATAL_ERROR "${name} not found in ${MOSARO_SETTINGS_HEADER}")
  endif()
  set(${variable} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

mosaro_setting(MOSARO_APPLICATION_ID ApplicationId)
mosaro_setting(MOSARO_HOME_PAGE HomePageAddress)
mosaro_setting(MOSARO_CONTACT ContactEmailAddress)
