pv_fuzzer(fuzz_qdviewer SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_qdviewer.cpp LIBS lumetra_tube
  CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/fuzz_qdviewer RUNS 30000)
