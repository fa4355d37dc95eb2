# Builds a private MIME database from the plan file type and checks that plans are known by their
# name and by the tag they start with. Run with -DUPDATE_MIME_DATABASE= -DPACKAGE= -DWORK=.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/mime/packages")
file(COPY "${PACKAGE}" DESTINATION "${WORK}/mime/packages")
execute_process(COMMAND "${UPDATE_MIME_DATABASE}" "${WORK}/mime"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR out MATCHES "[Ee]rror|[Ww]arning")
  message(FATAL_ERROR "update-mime-database rejected ${PACKAGE} (${rc}):\n${out}")
endif()
file(STRINGS "${WORK}/mime/globs2" globs)
if(NOT globs MATCHES "application/x-fintrel:\\*\\.fintrel")
  message(FATAL_ERROR "no glob *.fintrel for application/x-fintrel:\n${globs}")
endif()
file(READ "${WORK}/mime/magic" magic HEX)
# "[0:application/x-fintrel]" header, then ">0=" with the 2-byte length 6 and "[KF04]".
string(HEX "application/x-fintrel]" type_hex)
string(HEX "[KF04]" tag_hex)
if(NOT magic MATCHES "${type_hex}0a3e303d0006${tag_hex}")
  message(FATAL_ERROR "no magic \"[KF04]\" at offset 0 for application/x-fintrel")
endif()
