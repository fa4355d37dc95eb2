# Installs the build into a scratch prefix and checks that the program finds its data and its guide
# there, that the desktop files land where desktops look, and that the installed program starts
# from its desktop entry with a plan file and ends cleanly.
# Run with -DBUILD= -DSOURCE= -DPREFIX= -DICON_SIZES= -DUPDATE_MIME_DATABASE= -DXVFB_RUN=.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install failed (${rc}):\n${out}")
endif()
include(GNUInstallDirs)
set(expected
  "${CMAKE_INSTALL_BINDIR}/fintrel"
  "${CMAKE_INSTALL_DATADIR}/fintrel/Resources"
  "${CMAKE_INSTALL_DATADIR}/applications/fintrel.desktop"
  "${CMAKE_INSTALL_DATADIR}/mime/packages/fintrel.xml"
  "${CMAKE_INSTALL_DATADIR}/metainfo/org.fintrel.Fintrel.metainfo.xml"
  "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps/fintrel.svg")
string(REPLACE "," ";" ICON_SIZES "${ICON_SIZES}")
foreach(size IN LISTS ICON_SIZES)
  list(APPEND expected "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps/fintrel.png")
endforeach()
file(GLOB catalogs RELATIVE "${SOURCE}/Lang" "${SOURCE}/Lang/*/fintrel.po")
foreach(po IN LISTS catalogs)
  get_filename_component(lang "${po}" DIRECTORY)
  list(APPEND expected "${CMAKE_INSTALL_DATADIR}/fintrel/Lang/${lang}/LC_MESSAGES/fintrel.mo")
endforeach()
file(GLOB_RECURSE resources RELATIVE "${SOURCE}/Resources" "${SOURCE}/Resources/*")
foreach(r IN LISTS resources)
  list(APPEND expected "${CMAKE_INSTALL_DATADIR}/fintrel/Resources/${r}")
endforeach()
foreach(f IN LISTS expected)
  if(NOT EXISTS "${PREFIX}/${f}")
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
file(GLOB_RECURSE guide RELATIVE "${SOURCE}/Help/en" "${SOURCE}/Help/en/*")
foreach(page IN LISTS guide)
  foreach(lang en ru)
    if(NOT EXISTS "${PREFIX}/${CMAKE_INSTALL_DATADIR}/fintrel/Help/${lang}/${page}")
      message(FATAL_ERROR "not installed: ${CMAKE_INSTALL_DATADIR}/fintrel/Help/${lang}/${page}")
    endif()
  endforeach()
endforeach()
execute_process(COMMAND "${CMAKE_COMMAND}" -DINDEX=${PREFIX}/${CMAKE_INSTALL_DATADIR}/fintrel/Help/ru/index.html
  -P "${CMAKE_CURRENT_LIST_DIR}/CheckGuide.cmake" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed guide is incomplete:\n${out}")
endif()

# The staged MIME database knows plan files by their name.
set(share "${PREFIX}/${CMAKE_INSTALL_DATADIR}")
execute_process(COMMAND "${UPDATE_MIME_DATABASE}" "${share}/mime" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "update-mime-database failed on the installed tree (${rc}):\n${out}")
endif()
file(STRINGS "${share}/mime/globs2" globs)
if(NOT globs MATCHES "application/x-fintrel:\\*\\.fintrel")
  message(FATAL_ERROR "the installed MIME database does not know *.fintrel")
endif()

# Started as a desktop starts it: the installed entry's Exec line from the installed bin folder,
# in a fresh home, with a plan file whose path holds a space. The first start makes the plan.
set(home "${PREFIX}/../install-check-home")
file(REMOVE_RECURSE "${home}")
file(MAKE_DIRECTORY "${home}/config" "${home}/data" "${home}/runtime" "${home}/tmp")
file(CHMOD "${home}/runtime" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(environment HOME=${home} XDG_CONFIG_HOME=${home}/config XDG_DATA_HOME=${home}/data
  XDG_RUNTIME_DIR=${home}/runtime TMPDIR=${home}/tmp "XDG_DATA_DIRS=${share}:/usr/local/share:/usr/share"
  "PATH=${PREFIX}/${CMAKE_INSTALL_BINDIR}:$ENV{PATH}" FINTREL_QUIT_AFTER_START=1
  # As in the window tests: GTK, fontconfig and D-Bus keep memory they never free.
  ASAN_OPTIONS=detect_leaks=0:abort_on_error=1)
file(STRINGS "${share}/applications/fintrel.desktop" exec REGEX "^Exec=")
string(REGEX REPLACE "^Exec=" "" exec "${exec}")
separate_arguments(exec UNIX_COMMAND "${exec}")
function(start_installed label)
  execute_process(COMMAND "${XVFB_RUN}" -a "${CMAKE_COMMAND}" -E env ${environment} ${ARGN}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 90)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "ready")
    message(FATAL_ERROR "the installed program did not start and end cleanly ${label} (${rc}):\n${out}\n${err}")
  endif()
endfunction()
list(GET exec 0 program)
start_installed("the first time" "${program}")
file(GLOB_RECURSE plans "${home}/*.fintrel")
list(LENGTH plans count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "the first start left ${count} plans in ${home}")
endif()
set(plan "${home}/plan with space.fintrel")
file(RENAME "${plans}" "${plan}")
set(command)
foreach(part IN LISTS exec)
  if(part STREQUAL "%f")
    list(APPEND command "${plan}")
  else()
    list(APPEND command "${part}")
  endif()
endforeach()
start_installed("from the desktop entry with a plan" ${command})
file(GLOB_RECURSE plans "${home}/*.fintrel")
if(NOT plans STREQUAL "${plan}")
  message(FATAL_ERROR "the start with ${plan} made another plan: ${plans}")
endif()
file(REMOVE_RECURSE "${home}")
