# The fuzz target's entry point, built into the normal build with a small driver that
# replays the corpus through it, so the target keeps building and its seeds keep passing.
add_executable(fuzz_insertstatement_replay ${CMAKE_CURRENT_LIST_DIR}/fuzz_insertstatement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/replay_main.cpp)
target_link_libraries(fuzz_insertstatement_replay PRIVATE narvexcore narvex_flags)
narvex_precompile_headers(fuzz_insertstatement_replay REUSE_FROM narvexcore)
add_test(NAME fuzz/insertstatement_replay
  COMMAND fuzz_insertstatement_replay ${CMAKE_CURRENT_LIST_DIR}/corpus)
set_tests_properties(fuzz/insertstatement_replay PROPERTIES LABELS "core;fuzz" TIMEOUT 120)
