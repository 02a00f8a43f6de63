# One static library per module folder; each declares the modules it links, one by one, and
# scripts/check-modules keeps the includes to those links with no cycle between modules.
# Paths are the project's own, so the project also builds as another project's subdirectory.
# dunmere_module(<target> <folder> [DEPS targets...] [EXCLUDE folders...])
function(dunmere_module target folder)
  cmake_parse_arguments(M "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${Dunmere_SOURCE_DIR}/${folder}/*.cpp)
  foreach(ex ${M_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "^${Dunmere_SOURCE_DIR}/${ex}/")
  endforeach()
  # A mini-game's module joins the list of mini-games (dunmere_minigame_list) in declaration order.
  if(target MATCHES "^minigame_")
    set_property(GLOBAL APPEND PROPERTY DUNMERE_MINIGAMES ${target})
  endif()
  if(srcs)
    add_library(${target} STATIC ${srcs})
    target_include_directories(${target} PUBLIC ${Dunmere_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${M_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${Dunmere_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${M_DEPS})
  endif()
endfunction()

# dunmere_minigame_list(<target>): the library behind minigames/MiniGames.h, listing every
# mini-game module declared so far, each by its registration function
# Corvane::MiniGames::<Name>::Registration().
function(dunmere_minigame_list target)
  get_property(games GLOBAL PROPERTY DUNMERE_MINIGAMES)
  set(declarations "")
  set(calls "")
  foreach(game ${games})
    string(REGEX REPLACE "^minigame_" "" name ${game})
    string(APPEND declarations "namespace ${name} {\nLevelSystem::MiniGame Registration();\n}\n")
    string(APPEND calls "      ${name}::Registration(),\n")
  endforeach()
  set(file ${CMAKE_CURRENT_BINARY_DIR}/MiniGameList.cpp)
  file(CONFIGURE OUTPUT ${file} CONTENT "// Made by CMake from the mini-game modules, in their order.
#include \"minigames/MiniGames.h\"

namespace Corvane::MiniGames {
${declarations}
std::vector<LevelSystem::MiniGame> AllMiniGames() {
  return {
${calls}  };
}

}  // namespace Corvane::MiniGames
")
  add_library(${target} STATIC ${file})
  target_include_directories(${target} PUBLIC ${Dunmere_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC template_ui ${games})
endfunction()

# dunmere_tests(<target> <folder> [DEPS targets...]): every .cpp under tests/<folder> in one gtest program.
function(dunmere_tests target folder)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${Dunmere_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${target} ${srcs})
  # Test files compile in unity batches: most of a test file's compile time is the headers it
  # shares with its neighbours, so batching them cuts the tests' compile time about threefold.
  # Twelve a batch compiled in less time in all than eight, and the slowest batch took no longer.
  # The files of a batch share one translation unit, hence each keeps its file-local names
  # particular to itself (in a namespace named after the file, or with names only it uses).
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 12)
  target_link_libraries(${target} PRIVATE ${M_DEPS} engine_testing GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${target} PRIVATE DUNMERE_SOURCE_DIR="${Dunmere_SOURCE_DIR}")
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()
