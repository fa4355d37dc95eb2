# Runs the journey, then the test program again in the user folders it left: the second run
# checks what survived the restart. The folders stay after a failure, for a look.
#   cmake -D XVFB_RUN=... -D TEST_PROGRAM=... -D FOLDERS=... -P JourneyWithRestart.cmake
file(REMOVE_RECURSE "${FOLDERS}")
file(MAKE_DIRECTORY "${FOLDERS}")
set(ENV{FINTREL_TEST_USER_FOLDERS} "${FOLDERS}")

execute_process(COMMAND "${XVFB_RUN}" -a -s "-screen 0 1280x1024x24" "${TEST_PROGRAM}"
                        --gtest_filter=JourneyTest.AUsersWayThroughTheProgram
                RESULT_VARIABLE first)
if(NOT first EQUAL 0)
  message(FATAL_ERROR "the journey failed (${first}); no restart")
endif()

# A skipped second run would prove nothing.
execute_process(COMMAND "${XVFB_RUN}" -a -s "-screen 0 1280x1024x24" "${TEST_PROGRAM}"
                        --gtest_filter=JourneyTest.AfterARestart
                RESULT_VARIABLE second OUTPUT_VARIABLE output ERROR_VARIABLE output)
message("${output}")
if(NOT second EQUAL 0 OR output MATCHES "SKIPPED")
  message(FATAL_ERROR "the run after the restart failed or was skipped (exit code ${second})")
endif()
file(REMOVE_RECURSE "${FOLDERS}")
