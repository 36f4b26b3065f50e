# The Debian package: `cpack -G DEB` in the build folder. Its files are the
# install rules' under /usr; it has no maintainer scripts, so installing or
# removing it touches nothing outside the files it lists (the desktop's menu
# and icon caches follow through their own triggers).

# The maker's address, as the about box shows it (src/app).
set(LEXMIRA_MAINTAINER "Lexmira developers <${LEXMIRA_CONTACT_EMAIL}>")

# Debian keeps a package's licences in /usr/share/doc/<package>/copyright,
# machine-readable, and the word lists' and pronunciation lexicon's licences
# ask for their notices in every binary copy. Each licence file gives its
# holder (its "Copyright (c)" line)
# and its text (what follows that line), the copyright file's two fields.
function(licence_fields licence_file holder_var text_var)
  file(READ ${licence_file} licence)
  if(NOT licence MATCHES "Copyright \\([cC]\\) ([^\n]*)\n+(.*)$")
    message(FATAL_ERROR "${licence_file} has no \"Copyright (c)\" line")
  endif()
  set(${holder_var} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  # A field's continuation lines: one space in front, a "." for a blank line.
  string(STRIP "${CMAKE_MATCH_2}" text)
  string(REGEX REPLACE "\n" "\n " text " ${text}")
  string(REGEX REPLACE "\n \n" "\n .\n" text "${text}")
  string(REGEX REPLACE "\n \n" "\n .\n" text "${text}")
  set(${text_var} "${text}" PARENT_SCOPE)
endfunction()
licence_fields(${PROJECT_SOURCE_DIR}/LICENSE PROGRAM_COPYRIGHT PROGRAM_LICENSE)
licence_fields(${PROJECT_SOURCE_DIR}/data/wordlists/LICENSE WORDLISTS_COPYRIGHT WORDLISTS_LICENSE)
licence_fields(${PROJECT_SOURCE_DIR}/data/pronunciation/LICENSE LEXICON_COPYRIGHT LEXICON_LICENSE)
configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright.in ${CMAKE_BINARY_DIR}/copyright @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/lexmira)
# A package whose version has no Debian revision is native: its changelog is
# changelog.gz, compressed as Debian keeps them.
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${CMAKE_BINARY_DIR}/changelog @ONLY)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/changelog.gz
  COMMAND gzip -9nkf changelog
  DEPENDS ${CMAKE_BINARY_DIR}/changelog
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  VERBATIM)
add_custom_target(package_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/lexmira)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lexmira)
set(CPACK_PACKAGE_VENDOR "Lexmira developers")
set(CPACK_PACKAGE_CONTACT "${LEXMIRA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "English vocabulary drill with a Chinese interface")
set(CPACK_PACKAGE_DESCRIPTION
  "Lexmira shows English words one after another at the learner's pace, each
with its Chinese meaning and a short class text. Eight graded word libraries
come with it, from primary-school English to TOEFL, and it remembers the
library, the pace and the position between runs.
The lexmira-mdb tool lists, exports and writes its Jet (.mdb) databases;
lexmira-voice shows and plays what Lexmira says for a word.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${LEXMIRA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${LEXMIRA_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The interface is Chinese: without a Chinese font its texts are boxes.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-zenhei | fonts-noto-cjk | fonts-arphic-uming")
# Wayland-only desktops need Qt's Wayland platform plugin; Chinese buttons in
# Qt's own dialogs need its translations. Words are heard through a
# PulseAudio server, or PipeWire's.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "pipewire-pulse | pulseaudio")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
