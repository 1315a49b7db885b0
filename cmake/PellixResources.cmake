# pellix_add_resources(<target> <script.rc> [MODULE <name>] [INCLUDE_DIRS <dir>...] [DEFINES <name=value>...])
# Compiles a resource script with pellix-rc into a C++ source added to the target; the
# resources are registered when the target loads, with the executable's module or, with
# MODULE, the module of that name ("Pellix.dll"). The source is rebuilt when the script, a
# header it includes or a file it names changes (through a dependency file).
function(pellix_add_resources target script)
  cmake_parse_arguments(ARG "" "MODULE" "INCLUDE_DIRS;DEFINES" ${ARGN})
  if(TARGET pellix_rc)
    set(rc_target pellix_rc)
  elseif(TARGET Pellix::pellix_rc)
    set(rc_target Pellix::pellix_rc)
  else()
    message(FATAL_ERROR "pellix_add_resources: the resource compiler pellix-rc is not available")
  endif()

  get_filename_component(script_path "${script}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  get_filename_component(script_name "${script}" NAME_WE)
  set(output "${CMAKE_CURRENT_BINARY_DIR}/${target}_${script_name}_rc.cpp")
  set(depfile "${output}.d")

  set(args -o "${output}" --depfile "${depfile}")
  if(ARG_MODULE)
    list(APPEND args --module "${ARG_MODULE}")
  endif()
  foreach(dir IN LISTS ARG_INCLUDE_DIRS)
    get_filename_component(dir_path "${dir}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND args -I "${dir_path}")
  endforeach()
  foreach(def IN LISTS ARG_DEFINES)
    list(APPEND args -D "${def}")
  endforeach()

  add_custom_command(
    OUTPUT "${output}"
    COMMAND ${rc_target} ${args} "${script_path}"
    DEPENDS "${script_path}" ${rc_target}
    DEPFILE "${depfile}"
    COMMENT "Compiling resources ${script}"
    VERBATIM)
  target_sources(${target} PRIVATE "${output}")
  # The generated source calls the resource registry. The link goes in through the property,
  # not target_link_libraries, whose plain and keyword forms cannot be mixed on one target:
  # either form the caller uses works.
  set_property(TARGET ${target} APPEND PROPERTY LINK_LIBRARIES Pellix::platform_resources)
  get_target_property(target_type ${target} TYPE)
  if(target_type STREQUAL "STATIC_LIBRARY")
    set_property(TARGET ${target} APPEND PROPERTY INTERFACE_LINK_LIBRARIES "$<LINK_ONLY:Pellix::platform_resources>")
  endif()
endfunction()
