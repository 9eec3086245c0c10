# Each layer is one static library made of every .cpp under its folder, so adding a file needs no
# edit here. Backend-specific link libraries are added with target_link_libraries in this file's
# callers (see the top-level CMakeLists).
#
# A layer sees only its own folder and, through what it links, those below it: its include path is
# <build>/layers/<NAME>, which holds one link, <DIR>, to the layer's folder (headers keep their
# "Engine/Core/Log.h" spelling, and an Engine file that includes "Game/..." does not compile). The
# file prefix maps give __FILE__ (the log's "at ... (file:line)") and the debug information the
# headers' source paths again: one for the absolute path, one for the path relative to the build
# directory that a compiler cache with a base directory passes instead.
# tools/layercheck checks what include paths cannot (a "../" that climbs out, a library's header
# outside a Backends/ folder).
function(fuserelay_layer NAME DIR)
  set(include_dir ${PROJECT_BINARY_DIR}/layers/${NAME})
  file(MAKE_DIRECTORY ${include_dir})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${DIR} ${include_dir}/${DIR} SYMBOLIC)
  file(RELATIVE_PATH source_from_build ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR})
  string(REGEX REPLACE "/$" "" source_from_build "${source_from_build}")
  set(prefix_map "-ffile-prefix-map=${include_dir}=${PROJECT_SOURCE_DIR}"
                 "-ffile-prefix-map=layers/${NAME}=${source_from_build}")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${DIR}/*.cpp)
  if(sources)
    add_library(${NAME} STATIC ${sources})
    set(scope PUBLIC)
  else()
    add_library(${NAME} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${NAME} ${scope} ${include_dir})
  target_compile_options(${NAME} ${scope} ${prefix_map})
  target_link_libraries(${NAME} ${scope} ${ARGN})
endfunction()

# One test program per layer, from every .cpp under tests/<layer>; each test is a CTest test. Every
# test program has the one main of tests/Support/TestMain.cpp (fuserelay_test_main).
function(fuserelay_tests LAYER)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${LAYER}/*.cpp)
  if(NOT sources)
    return()
  endif()
  string(TOLOWER ${LAYER} lower)
  set(target ${lower}_tests)
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${target} PRIVATE FUSERELAY_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  target_link_libraries(${target} PRIVATE ${LAYER} fuserelay_test_main GTest::gmock)
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy" ENVIRONMENT_MODIFICATION "SDL_AUDIODRIVER=set:dummy")
endfunction()
