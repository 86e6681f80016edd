# A library is a set of subsystem folders: <folder>/include holds a subsystem's public
# headers, <folder>/src its sources and private headers. Files are globbed, so adding
# one needs no edit here; CONFIGURE_DEPENDS re-globs on every build.

set(DIFF_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wcast-align -Woverloaded-virtual -Werror)
# GCC 12 at -O3 (Release) reports overlapping copies inside libstdc++'s own string
# concatenation (GCC bug 105329): a false alarm in the library, not in our code, so there it
# stays a warning. Other builds keep the flag out of the compile commands clang-tidy reads.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND DIFF_WARNINGS $<$<CONFIG:Release>:-Wno-error=restrict>)
endif()

function(diff_apply_common target)
  target_compile_options(${target} PRIVATE ${DIFF_WARNINGS})
  if(DIFF_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined
      -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
endfunction()

# diff_library(<target> SUBSYSTEMS <folders...> DEPS <targets...> [PRIVATE_DEPS <targets...>])
# DEPS are what the public headers need (passed on to users), PRIVATE_DEPS what only the
# sources need.
function(diff_library target)
  cmake_parse_arguments(L "" "" "SUBSYSTEMS;EXCLUDE;DEPS;PRIVATE_DEPS" ${ARGN})
  set(sources)
  set(public_includes)
  set(private_includes)
  foreach(sub IN LISTS L_SUBSYSTEMS)
    file(GLOB_RECURSE sub_sources CONFIGURE_DEPENDS
      ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/src/*.cpp)
    # A subsystem's src/desktop and src/web folders hold the two forms of its platform
    # parts; a build takes the one of its platform.
    if(EMSCRIPTEN)
      list(FILTER sub_sources EXCLUDE REGEX "/src/desktop/")
    else()
      list(FILTER sub_sources EXCLUDE REGEX "/src/web/")
    endif()
    foreach(excluded IN LISTS L_EXCLUDE)
      list(REMOVE_ITEM sub_sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
    endforeach()
    list(APPEND sources ${sub_sources})
    list(APPEND public_includes ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/include)
    list(APPEND private_includes ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/src)
  endforeach()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${public_includes} PRIVATE ${private_includes})
  target_link_libraries(${target} PUBLIC ${L_DEPS} PRIVATE ${L_PRIVATE_DEPS})
  diff_apply_common(${target})
endfunction()

# diff_game_layer(<name> [USES <layers...>] [USES_PRIVATELY <layers...>])
# One game subsystem, game/<name>, as the static library game_<name> over the engine. It sees
# the public headers of the layers it names and of what their public headers use, nothing
# else: an include of any other layer's header fails to build. USES are the layers its own
# public headers need (passed on to its users), USES_PRIVATELY those only its sources need.
# A layer may name only layers declared before it, so declaring them in order is the
# layer plan; the build test of the layers reads the same lists (DIFF_GAME_LAYERS and
# DIFF_GAME_LAYER_USES_<name>).
function(diff_game_layer name)
  cmake_parse_arguments(G "" "ENGINE" "USES;USES_PRIVATELY" ${ARGN})
  if(NOT G_ENGINE)
    set(G_ENGINE engine)
  endif()
  get_property(declared GLOBAL PROPERTY DIFF_GAME_LAYERS)
  foreach(used IN LISTS G_USES G_USES_PRIVATELY)
    if(NOT used IN_LIST declared)
      message(FATAL_ERROR "game layer '${name}' uses '${used}', which is not a layer below it")
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY DIFF_GAME_LAYER_USES_${name} ${G_USES} ${G_USES_PRIVATELY})
  list(TRANSFORM G_USES PREPEND game_)
  list(TRANSFORM G_USES_PRIVATELY PREPEND game_)
  diff_library(game_${name} SUBSYSTEMS ${name} DEPS ${G_ENGINE} ${G_USES} PRIVATE_DEPS ${G_USES_PRIVATELY})
  set_property(GLOBAL APPEND PROPERTY DIFF_GAME_LAYERS ${name})
endfunction()

# diff_test(<target> <folder> [DEPS <targets...>])
# One GoogleTest program per test folder; each test case is its own CTest entry. The program
# knows the folders of this build itself (tests/support/TestPaths.h), so it runs the same by hand
# from the build folder as under ctest, which adds nothing to its environment.
function(diff_test target folder)
  cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(main ${CMAKE_SOURCE_DIR}/tests/support/TestMain.cpp)
  set_source_files_properties(${main} PROPERTIES COMPILE_DEFINITIONS
    "DIFF_TEST_SOURCE_DIR=\"${CMAKE_SOURCE_DIR}\";DIFF_TEST_BINARY_DIR=\"${CMAKE_BINARY_DIR}\";DIFF_TEST_CONTENT_DIR=\"${DIFF_CONTENT_DIR}\";DIFF_TEST_RESOURCES_DIR=\"${DIFF_RESOURCES_DIR}\"")
  add_executable(${target} ${sources} ${main})
  target_link_libraries(${target} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
  diff_apply_common(${target})
  set_property(GLOBAL APPEND PROPERTY DIFF_TEST_PROGRAMS "$<TARGET_FILE:${target}>")
  include(GoogleTest)
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    DISCOVERY_TIMEOUT 60)
endfunction()
