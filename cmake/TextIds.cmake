# The catalogue of text ids: install/language/ids.txt lists each id the program
# looks up with a name ("9002  FileError  message: ..."); this turns it into
# the header base/text_ids.h (constexpr int text_id::kFileError = 9002). Code
# names ids only through that header, so an id that ids.txt lacks fails the
# build. The header is written at configure time and again whenever ids.txt
# changes; it is rewritten only when its contents change.
function(tovel_generate_text_ids ids_file header)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ids_file})
  file(READ ${ids_file} content)
  # Split into lines; list separators and brackets in the descriptions are
  # kept out of the way while the lines are walked.
  string(REPLACE ";" "<semicolon>" content "${content}")
  string(REPLACE "[" "<open>" content "${content}")
  string(REPLACE "]" "<close>" content "${content}")
  string(REPLACE "\r" "" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")

  set(ids "")
  set(names "")
  set(constants "")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    if(NOT line MATCHES "^([0-9]+)[ \t]+([A-Z][A-Za-z0-9]*)[ \t]+([^ \t].*)$")
      message(FATAL_ERROR "${ids_file} line ${number}: \"${line}\" is not an id, a name "
                          "(a capital letter, then letters and digits) and where it is used")
    endif()
    set(id ${CMAKE_MATCH_1})
    set(name ${CMAKE_MATCH_2})
    set(use "${CMAKE_MATCH_3}")
    if(id IN_LIST ids)
      message(FATAL_ERROR "${ids_file} line ${number}: id ${id} is listed twice")
    endif()
    if(name IN_LIST names)
      message(FATAL_ERROR "${ids_file} line ${number}: name ${name} is given twice")
    endif()
    list(APPEND ids ${id})
    list(APPEND names ${name})
    string(REPLACE "<semicolon>" ";" use "${use}")
    string(REPLACE "<open>" "[" use "${use}")
    string(REPLACE "<close>" "]" use "${use}")
    string(APPEND constants "inline constexpr int k${name} = ${id};  // ${use}\n")
  endforeach()

  set(TOVEL_TEXT_ID_CONSTANTS "${constants}")
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/text_ids.h.in ${header} @ONLY)
endfunction()
