# The fuzz targets built with the project's own compiler and fuzz/ReplayMain.cpp in place of
# libFuzzer (SURPRISE_FUZZ_REPLAY, on with the tests): each replays the files it is given, e.g.
# a crash input under the test build's sanitizers. So the fuzz sources are compiled, checked by
# clang-tidy and run on their seeds with the rest of the tree, not only by a clang fuzz build.
add_library(surprise_fuzz_replay_main OBJECT fuzz/ReplayMain.cpp)
target_link_libraries(surprise_fuzz_replay_main PRIVATE surprise_warnings)

# The save file reader and its seed writer need the game's library only.
add_executable(nrbf_reader_replay fuzz/NrbfReaderFuzz.cpp)
target_link_libraries(nrbf_reader_replay PRIVATE surprise_game surprise_fuzz_replay_main
  surprise_warnings)
add_executable(nrbf_make_seeds fuzz/MakeSeeds.cpp)
target_link_libraries(nrbf_make_seeds PRIVATE surprise_game surprise_warnings)

foreach(reader Scene Script Preferences)
  string(TOLOWER ${reader} name)
  add_executable(${name}_reader_replay fuzz/${reader}ReaderFuzz.cpp)
  target_link_libraries(${name}_reader_replay PRIVATE surprise_app surprise_fuzz_replay_main
    surprise_warnings)
  target_compile_definitions(${name}_reader_replay PRIVATE
    SURPRISE_ASSETS_DIR="${CMAKE_SOURCE_DIR}/assets")
endforeach()

if(SURPRISE_TESTS)
  # Every seed is read as the fuzzer reads it, under the test build's sanitizers.
  set(nrbf_seeds ${CMAKE_SOURCE_DIR}/fuzz/corpus/nrbf)
  set(scene_seeds ${CMAKE_SOURCE_DIR}/assets/scenes ${CMAKE_SOURCE_DIR}/assets/templates)
  set(script_seeds ${CMAKE_SOURCE_DIR}/fuzz/corpus/script)
  set(preferences_seeds ${CMAKE_SOURCE_DIR}/fuzz/corpus/preferences)
  foreach(name nrbf scene script preferences)
    add_test(NAME fuzz.${name}ReaderReplaysItsSeeds COMMAND ${name}_reader_replay ${${name}_seeds})
  endforeach()
endif()
