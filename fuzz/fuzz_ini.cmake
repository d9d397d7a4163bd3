pv_fuzzer(fuzz_ini SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_ini.cpp LIBS pivora_formats
  CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/fuzz_ini RUNS 3000)
