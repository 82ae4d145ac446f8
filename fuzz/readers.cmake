# libFuzzer targets of the readers that take outside input: scene files, scripts and the
# preferences file. Built by fuzz/run-reader.sh with clang (SURPRISE_FUZZ=ON); the whole
# project is then compiled with the fuzzer's coverage instrumentation.
foreach(reader scene script preferences)
  string(SUBSTRING ${reader} 0 1 first)
  string(TOUPPER ${first} first)
  string(SUBSTRING ${reader} 1 -1 rest)
  add_executable(${reader}_reader_fuzz fuzz/${first}${rest}ReaderFuzz.cpp)
  target_link_libraries(${reader}_reader_fuzz PRIVATE surprise_app)
  target_link_options(${reader}_reader_fuzz PRIVATE -fsanitize=fuzzer)
  # The scene reader starts from the tree's own asset package.
  target_compile_definitions(${reader}_reader_fuzz PRIVATE SURPRISE_ASSETS_DIR="${CMAKE_SOURCE_DIR}/assets")
endforeach()
