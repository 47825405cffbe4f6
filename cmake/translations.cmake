# The windows' catalogues, made with Qt's Linguist tools (Debian's qt6-l10n-tools). The captions'
# source text is Chinese; each src/gui/translations/mosaro_<language>.ts gives one more language.
#   cmake --build BUILD --target update_translations   brings the .ts files up to date with the
#       sources: new strings come in unfinished, strings gone from the sources go out
#   ctest --test-dir BUILD -R i18n                      fails on an unfinished or vanished entry
set(MOSARO_QT_BINS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS})
foreach(tool lupdate lrelease)
  string(TOUPPER ${tool} name)
  # Qt 5's tools of the same name may be on PATH: only Qt 6's own will do.
  find_program(MOSARO_${name} ${tool} PATHS ${MOSARO_QT_BINS} NO_DEFAULT_PATH)
  if(NOT MOSARO_${name})
    message(FATAL_ERROR "Qt's ${tool} is not in ${MOSARO_QT_BINS}: install qt6-l10n-tools "
                        "(scripts/setup.sh does)")
  endif()
endforeach()

file(GLOB MOSARO_TS_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/gui/translations/*.ts)
# No line numbers in the .ts files, so that a change elsewhere in a source file changes none.
set(MOSARO_LUPDATE_COMMAND ${MOSARO_LUPDATE} -silent -locations none -source-language zh_CN
                           ${PROJECT_SOURCE_DIR}/src/gui ${PROJECT_SOURCE_DIR}/src/app)
add_custom_target(update_translations
                  COMMAND ${MOSARO_LUPDATE_COMMAND} -no-obsolete -ts ${MOSARO_TS_FILES}
                  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                  COMMENT "Updating the .ts files from the sources"
                  VERBATIM)

# Builds each catalogue with lrelease and embeds it in Target as :/i18n/mosaro_<language>.qm.
function(mosaro_add_catalogues target)
  set(qm_files "")
  foreach(ts IN LISTS MOSARO_TS_FILES)
    get_filename_component(name ${ts} NAME_WE)
    set(qm ${CMAKE_CURRENT_BINARY_DIR}/i18n/${name}.qm)
    add_custom_command(OUTPUT ${qm}
                       COMMAND ${MOSARO_LRELEASE} -silent ${ts} -qm ${qm}
                       DEPENDS ${ts}
                       VERBATIM)
    list(APPEND qm_files ${qm})
  endforeach()
  qt_add_resources(${target} mosaro_catalogues PREFIX /i18n BASE ${CMAKE_CURRENT_BINARY_DIR}/i18n
                   FILES ${qm_files})
endfunction()
