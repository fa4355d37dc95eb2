# Checks that the translators' template holds every text the windows ask to translate: the texts
# marked with _() or wxGetTranslation in the GUI sources and the menu texts of the core's menu
# table. A text missing from the template stays English in every language.
# Run with -DXGETTEXT= -DMSGCMP= -DSOURCE= -DPOT= -DWORK=.
cmake_policy(SET CMP0007 NEW)
file(GLOB_RECURSE gui_sources "${SOURCE}/src/gui/*.cpp")
list(SORT gui_sources)
file(MAKE_DIRECTORY "${WORK}")
set(extracted "${WORK}/used.pot")
execute_process(COMMAND "${XGETTEXT}" --from-code=UTF-8 --language=C++ --keyword=_ --keyword=wxGetTranslation
    --keyword=menu:1 --keyword=item:2 --keyword=subMenu:1 --omit-header --no-wrap -o "${extracted}"
    ${gui_sources} "${SOURCE}/src/core/app/MainMenu.cpp"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "xgettext failed:\n${out}")
endif()
# msgcmp reports every text of the extracted file that the template lacks; texts of the template
# that no call names (the language names, the command names) are only warnings.
execute_process(COMMAND "${MSGCMP}" --use-untranslated "${POT}" "${extracted}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  # Each error names the msgstr line of an entry (one line each, unwrapped): show its msgid.
  file(READ "${extracted}" content)
  string(REPLACE ";" "\\;" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  set(missing "")
  string(REGEX MATCHALL "used\\.pot:[0-9]+: this message is used but not defined" errors "${out}")
  foreach(error IN LISTS errors)
    string(REGEX REPLACE "^used\\.pot:([0-9]+):.*" "\\1" number "${error}")
    math(EXPR index "${number} - 2")
    list(GET lines ${index} text)
    string(APPEND missing "  ${text}\n")
  endforeach()
  message(FATAL_ERROR "${POT} lacks texts the windows use:\n${missing}${out}")
endif()
