# Profile-guided optimisation of the tutor (GCC). With ICHIJI_PGO the same sources are
# first built instrumented in pgo/build under the build folder and run once on generated
# equations; the profile of that run then guides how the real build is optimised. Object
# files are named alike in both builds, relative to their build folders, so that each one
# finds its own part of the profile.
set(ICHIJI_PGO_GENERATE "" CACHE PATH "Internal: build instrumented, writing the profile there")
mark_as_advanced(ICHIJI_PGO_GENERATE)

# Makes the given targets wait for the profile (nothing without one).
function(ichiji_wait_for_profile)
  if(TARGET ichiji_profile)
    foreach(target IN LISTS ARGN)
      add_dependencies(${target} ichiji_profile)
    endforeach()
  endif()
endfunction()

if(ICHIJI_PGO_GENERATE)
  add_compile_options(-fprofile-generate=${ICHIJI_PGO_GENERATE}
                      -fprofile-prefix-path=${CMAKE_BINARY_DIR} -fprofile-update=single)
  add_link_options(-fprofile-generate=${ICHIJI_PGO_GENERATE})
  # The training run's equations.
  add_executable(gen_equations bench/gen_equations.cpp)
  return()
endif()

if(NOT ICHIJI_PGO)
  return()
endif()
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU" OR EMSCRIPTEN OR CMAKE_CROSSCOMPILING
   OR ICHIJI_SANITIZE)
  message(STATUS "ICHIJI_PGO: only for GCC building for this machine; built without a profile")
  return()
endif()

include(ExternalProject)
set(pgo_dir ${CMAKE_BINARY_DIR}/pgo)
ExternalProject_Add(ichiji_instrumented
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${pgo_dir}/build
  CMAKE_GENERATOR ${CMAKE_GENERATOR}
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
             -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER}
             -DICHIJI_TESTS=OFF
             -DICHIJI_PGO_GENERATE=${pgo_dir}/profile
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target ichiji gen_equations
  BUILD_BYPRODUCTS ${pgo_dir}/build/src/ichiji ${pgo_dir}/build/gen_equations
  INSTALL_COMMAND ""
  # Its own build finds what changed.
  BUILD_ALWAYS ON)
add_custom_command(
  OUTPUT ${pgo_dir}/trained
  COMMAND ${CMAKE_COMMAND} -DPROFILE=${pgo_dir}/profile -DTUTOR=${pgo_dir}/build/src/ichiji
          -DGENERATOR=${pgo_dir}/build/gen_equations -DINPUT=${pgo_dir}/training.txt
          -P ${PROJECT_SOURCE_DIR}/cmake/pgo_train.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${pgo_dir}/trained
  DEPENDS ${pgo_dir}/build/src/ichiji ${pgo_dir}/build/gen_equations
          ${PROJECT_SOURCE_DIR}/cmake/pgo_train.cmake
  COMMENT "Running the instrumented tutor for its profile"
  VERBATIM)
add_custom_target(ichiji_profile DEPENDS ${pgo_dir}/trained)

# Code the training run never reached stays optimised as without a profile.
add_compile_options(-fprofile-use=${pgo_dir}/profile -fprofile-partial-training
                    -fprofile-prefix-path=${CMAKE_BINARY_DIR} -Wno-missing-profile)
