# Installs the build into a scratch prefix and checks that the program finds its data there and
# that the desktop files land where desktops look. Run with -DBUILD= -DSOURCE= -DPREFIX= -DICON_SIZES=.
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
