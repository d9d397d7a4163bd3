pv_fuzzer(fuzz_entityprotocol SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_entityprotocol.cpp LIBS lumetra_engine
  CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/fuzz_entityprotocol RUNS 10000)
