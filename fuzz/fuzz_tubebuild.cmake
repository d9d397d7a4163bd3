pv_fuzzer(fuzz_tubebuild SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_tubebuild.cpp LIBS lumetra_tube
  CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/fuzz_tubebuild RUNS 3000)
