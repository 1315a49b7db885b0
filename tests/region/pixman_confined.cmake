# Fails when a source file outside platform/graphics names pixman: the region type is the
# only way to it. Run as: cmake -DROOT=<project folder> -P pixman_confined.cmake
file(GLOB_RECURSE sources RELATIVE ${ROOT}
  ${ROOT}/*.h ${ROOT}/*.hpp ${ROOT}/*.c ${ROOT}/*.cc ${ROOT}/*.cpp)
set(offenders "")
foreach(source IN LISTS sources)
  if(source MATCHES "^(platform/graphics/|build[^/]*/|\\.)")
    continue()
  endif()
  file(STRINGS ${ROOT}/${source} hits REGEX "pixman")
  if(hits)
    list(APPEND offenders ${source})
  endif()
endforeach()
if(offenders)
  list(JOIN offenders "\n  " listed)
  message(FATAL_ERROR "pixman named outside platform/graphics:\n  ${listed}")
endif()
