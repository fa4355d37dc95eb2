# The program's run-time data in a folder of the build: Resources/ copied from the source tree and
# the translation catalogs Lang/<language>/fintrel.po compiled to Lang/<language>/LC_MESSAGES/fintrel.mo.
# Creates the target <target>; a program (or test program) that depends on it finds its data when
# <out_dir> is its own folder. The build fails on a malformed catalog.
function(fintrel_add_runtime_data target out_dir)
  find_program(FINTREL_MSGFMT msgfmt REQUIRED)

  file(GLOB_RECURSE resources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/Resources/*")
  set(stamp "${CMAKE_CURRENT_BINARY_DIR}/${target}.resources.stamp")
  add_custom_command(OUTPUT "${stamp}"
    COMMAND "${CMAKE_COMMAND}" -E copy_directory "${PROJECT_SOURCE_DIR}/Resources" "${out_dir}/Resources"
    COMMAND "${CMAKE_COMMAND}" -E touch "${stamp}"
    DEPENDS ${resources}
    COMMENT "Copying Resources to ${out_dir}"
    VERBATIM)

  # The user guide: its pictures and one folder of pages per language; Russian reads the English
  # pages until it has its own.
  file(GLOB_RECURSE guide CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/Help/*")
  set(guide_stamp "${CMAKE_CURRENT_BINARY_DIR}/${target}.guide.stamp")
  add_custom_command(OUTPUT "${guide_stamp}"
    COMMAND "${CMAKE_COMMAND}" -E copy_directory "${PROJECT_SOURCE_DIR}/Help/images" "${out_dir}/Help/images"
    COMMAND "${CMAKE_COMMAND}" -E copy_directory "${PROJECT_SOURCE_DIR}/Help/en" "${out_dir}/Help/en"
    COMMAND "${CMAKE_COMMAND}" -E copy_directory "${PROJECT_SOURCE_DIR}/Help/en" "${out_dir}/Help/ru"
    COMMAND "${CMAKE_COMMAND}" -E touch "${guide_stamp}"
    DEPENDS ${guide}
    COMMENT "Copying the user guide to ${out_dir}"
    VERBATIM)

  set(outputs "${stamp}" "${guide_stamp}")
  file(GLOB catalogs CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/Lang/*/fintrel.po")
  foreach(po IN LISTS catalogs)
    get_filename_component(lang_dir "${po}" DIRECTORY)
    get_filename_component(lang "${lang_dir}" NAME)
    set(mo "${out_dir}/Lang/${lang}/LC_MESSAGES/fintrel.mo")
    add_custom_command(OUTPUT "${mo}"
      COMMAND "${CMAKE_COMMAND}" -E make_directory "${out_dir}/Lang/${lang}/LC_MESSAGES"
      COMMAND "${FINTREL_MSGFMT}" --check -o "${mo}" "${po}"
      DEPENDS "${po}"
      COMMENT "Compiling the ${lang} catalog"
      VERBATIM)
    list(APPEND outputs "${mo}")
  endforeach()
  add_custom_target(${target} DEPENDS ${outputs})
endfunction()
