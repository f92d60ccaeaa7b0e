# The man page orvik.1, made at build time from `orvik --help` and
# `orvik --version` by Debian's help2man, and installed in man1. Left out
# where the tool cannot run on the build machine (a cross build) or help2man
# is missing (scripts/deps.sh installs it).
include(GNUInstallDirs)
find_program(ORVIK_HELP2MAN help2man)
if(TARGET orvik_cli AND ORVIK_HELP2MAN AND NOT CMAKE_CROSSCOMPILING)
  set(ORVIK_MAN_PAGE ${PROJECT_BINARY_DIR}/orvik.1)
  add_custom_command(OUTPUT ${ORVIK_MAN_PAGE}
    COMMAND ${ORVIK_HELP2MAN} --no-info --no-discard-stderr
            --name "what a touched word of a text belongs to"
            --output ${ORVIK_MAN_PAGE} $<TARGET_FILE:orvik_cli>
    DEPENDS orvik_cli
    COMMENT "Generating the man page orvik.1")
  add_custom_target(orvik_man ALL DEPENDS ${ORVIK_MAN_PAGE})
  install(FILES ${ORVIK_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
elseif(TARGET orvik_cli AND NOT CMAKE_CROSSCOMPILING)
  message(STATUS "help2man not found: no man page (apt-get install help2man)")
endif()
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/NOTICE
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
