pv_fuzzer(fuzz_qdreader SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_qdreader.cpp LIBS pivora_formats
  CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/fuzz_qdreader RUNS 20000)
