# lexmira_manual_page(SOURCE NAME [LANGUAGE]): the manual page NAME(1) from
# SOURCE, with the build's values filled in, compressed as Debian keeps them
# (-n: the same bytes on every build) and installed in section 1 of the
# LANGUAGE manual (zh_CN …), or of the English one without it.
function(lexmira_manual_page source name)
  set(language "${ARGN}")
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/man/${language})
  configure_file(${source} ${dir}/${name}.1 @ONLY)
  add_custom_command(
    OUTPUT ${dir}/${name}.1.gz
    COMMAND gzip -9nkf ${name}.1
    DEPENDS ${dir}/${name}.1
    WORKING_DIRECTORY ${dir}
    VERBATIM)
  string(MAKE_C_IDENTIFIER "${name}_manual_${language}" target)
  add_custom_target(${target} ALL DEPENDS ${dir}/${name}.1.gz)
  if(language)
    set(destination ${CMAKE_INSTALL_MANDIR}/${language}/man1)
  else()
    set(destination ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
  install(FILES ${dir}/${name}.1.gz DESTINATION ${destination})
endfunction()
