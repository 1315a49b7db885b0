# Shared build settings and helpers for every target of the project.

set(PELLIX_WARNINGS -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  list(APPEND PELLIX_WARNINGS -Wshadow-uncaptured-local)
else()
  list(APPEND PELLIX_WARNINGS -Wshadow=local)
  # GCC 12 reports overlapping copies inside std::string's own inlined code when optimising
  # (its bug 105329): none of them is in our code.
  if(CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12 AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    list(APPEND PELLIX_WARNINGS -Wno-restrict)
  endif()
endif()

if(PELLIX_FUZZ)
  # The libraries carry coverage too, so the fuzzers see inside the readers they drive.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
if(PELLIX_SANITIZE OR PELLIX_FUZZ)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Adds each listed folder that holds a CMakeLists.txt.
function(pellix_add_subdirectories)
  foreach(dir IN LISTS ARGN)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# Installs the headers of the calling folder, keeping their path below the project folder.
function(pellix_install_headers)
  file(RELATIVE_PATH reldir ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/pellix/${reldir}
    FILES_MATCHING PATTERN "*.h" PATTERN "internal" EXCLUDE)
endfunction()

# pellix_add_library(<target> OUTPUT <name> [SOURCES ...] [DEPS ...] [PRIVATE_DEPS ...] [NO_HEADERS])
# A shared library whose headers live next to its sources; includes are rooted at the
# project folder ("platform/graphics/gdi.h"). Installed headers keep that layout.
function(pellix_add_library target)
  cmake_parse_arguments(ARG "NO_HEADERS" "OUTPUT" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${target} SHARED ${ARG_SOURCES})
  add_library(Pellix::${target} ALIAS ${target})
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${ARG_OUTPUT}
    VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR} EXPORT_NAME ${target})
  target_compile_options(${target} PRIVATE ${PELLIX_WARNINGS})
  target_include_directories(${target} PUBLIC
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/pellix>)
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  set_property(GLOBAL APPEND PROPERTY PELLIX_INSTALLED_TARGETS ${target})
  if(NOT ARG_NO_HEADERS)
    pellix_install_headers()
  endif()
endfunction()

# pellix_add_test(<target> SOURCES ... DEPS ... [LABEL <label>] [TIMEOUT <seconds>]): one GoogleTest
# binary, registered with CTest; tests with a label (soak) stay out of the default run.
function(pellix_add_test target)
  cmake_parse_arguments(ARG "" "LABEL;TIMEOUT" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_compile_options(${target} PRIVATE ${PELLIX_WARNINGS})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  include(GoogleTest)
  set(properties ENVIRONMENT "PELLIX_DISPLAY=headless")
  if(ARG_LABEL)
    list(APPEND properties LABELS ${ARG_LABEL})
  endif()
  if(ARG_TIMEOUT)
    list(APPEND properties TIMEOUT ${ARG_TIMEOUT})
  endif()
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()

# pellix_add_benchmark(<target> SOURCES ... DEPS ...): a Google Benchmark program (not a test).
function(pellix_add_benchmark target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${target} ${ARG_SOURCES})
  target_compile_options(${target} PRIVATE ${PELLIX_WARNINGS})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()

# pellix_add_fuzzer(<target> SOURCES ... DEPS ...): a libFuzzer target.
function(pellix_add_fuzzer target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_compile_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${target} PRIVATE ${ARG_DEPS})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()
