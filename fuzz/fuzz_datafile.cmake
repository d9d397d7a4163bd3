pv_fuzzer(fuzz_datafile SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_datafile.cpp LIBS pivora_formats
  CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/fuzz_datafile RUNS 30000)
