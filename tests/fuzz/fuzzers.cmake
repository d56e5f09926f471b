# The record fuzzers, shared by the in-tree build (when the project itself is built with clang)
# and the clang sub-build of tests/fuzz/standalone. Expects VELLMOR_ROOT and OpenSSL::Crypto.
# Only the codecs and what they call are compiled in; the log is a silent stand-in, so no
# runtime is needed.
set(VELLMOR_FUZZ_CODEC_SOURCES
  ${VELLMOR_ROOT}/game/world/editors/RedactorCarriageData.cpp
  ${VELLMOR_ROOT}/game/world/editors/RedactorRouteData.cpp
  ${VELLMOR_ROOT}/game/world/editors/TrainSerializer.cpp
  ${VELLMOR_ROOT}/game/world/editors/RouteSerializer.cpp
  ${VELLMOR_ROOT}/engine/text/Base64.cpp
  ${VELLMOR_ROOT}/engine/text/Utf8.cpp
  ${VELLMOR_ROOT}/tests/fuzz/FuzzLog.cpp)

set(VELLMOR_FUZZ_FLAGS -fsanitize=fuzzer,address -fno-omit-frame-pointer -ffp-contract=off)
add_library(fuzz_record_codecs OBJECT ${VELLMOR_FUZZ_CODEC_SOURCES})
target_include_directories(fuzz_record_codecs PUBLIC ${VELLMOR_ROOT})
target_compile_features(fuzz_record_codecs PUBLIC cxx_std_20)
target_compile_options(fuzz_record_codecs PUBLIC ${VELLMOR_FUZZ_FLAGS})
target_link_options(fuzz_record_codecs PUBLIC -fsanitize=fuzzer,address)
target_link_libraries(fuzz_record_codecs PUBLIC OpenSSL::Crypto)

foreach(fuzzer train_record_fuzzer route_record_fuzzer)
  add_executable(${fuzzer} ${VELLMOR_ROOT}/tests/fuzz/${fuzzer}.cpp)
  target_link_libraries(${fuzzer} PRIVATE fuzz_record_codecs)
endforeach()
