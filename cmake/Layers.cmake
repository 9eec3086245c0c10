# Each layer is one static library made of every .cpp under its folder, so adding a file needs no
# edit here. Backend-specific link libraries are added with target_link_libraries in this file's
# callers (see the top-level CMakeLists).
function(fuserelay_layer NAME DIR)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${DIR}/*.cpp)
  if(sources)
    add_library(${NAME} STATIC ${sources})
    target_include_directories(${NAME} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${NAME} PUBLIC ${ARGN})
  else()
    add_library(${NAME} INTERFACE)
    target_include_directories(${NAME} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${NAME} INTERFACE ${ARGN})
  endif()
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
