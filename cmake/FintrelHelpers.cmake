# Shared CMake helpers.

# Fails the configure step when a core source includes wxWidgets; the core must build without it.
function(fintrel_check_core_has_no_gui core_dir)
  file(GLOB_RECURSE core_files CONFIGURE_DEPENDS "${core_dir}/*.h" "${core_dir}/*.hpp" "${core_dir}/*.cpp")
  foreach(f IN LISTS core_files)
    file(STRINGS "${f}" hits REGEX "#[ \t]*include[ \t]*<wx/")
    if(hits)
      message(FATAL_ERROR "The core must not include wxWidgets: ${f}")
    endif()
  endforeach()
endfunction()

# Registers a ctest test with its label; extra arguments are set as test properties.
#   fintrel_register_test(NAME n LABEL l COMMAND cmd... [TIMEOUT s] [ENVIRONMENT e...])
function(fintrel_register_test)
  cmake_parse_arguments(T "" "NAME;LABEL;TIMEOUT" "COMMAND;ENVIRONMENT" ${ARGN})
  add_test(NAME ${T_NAME} COMMAND ${T_COMMAND})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABEL}" TIMEOUT ${T_TIMEOUT})
  if(T_ENVIRONMENT)
    set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${T_ENVIRONMENT}")
  endif()
endfunction()

# One INTERFACE target for wxWidgets: CMake 3.25 has no imported target of its own.
function(fintrel_find_wx)
  if(TARGET fintrel_wx)
    return()
  endif()
  find_package(wxWidgets 3.2 REQUIRED COMPONENTS core base html adv)
  add_library(fintrel_wx INTERFACE)
  target_include_directories(fintrel_wx SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
  target_compile_definitions(fintrel_wx INTERFACE ${wxWidgets_DEFINITIONS})
  target_compile_options(fintrel_wx INTERFACE ${wxWidgets_CXX_FLAGS})
  target_link_libraries(fintrel_wx INTERFACE ${wxWidgets_LIBRARIES})
endfunction()
