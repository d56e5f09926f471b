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

# UndefinedBehaviorSanitizer too, trapping: an overflow on peer input is a finding like a bad read.
set(VELLMOR_FUZZ_SANITIZERS -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
set(VELLMOR_FUZZ_FLAGS ${VELLMOR_FUZZ_SANITIZERS} -fno-omit-frame-pointer -ffp-contract=off)
add_library(fuzz_record_codecs OBJECT ${VELLMOR_FUZZ_CODEC_SOURCES})
target_include_directories(fuzz_record_codecs PUBLIC ${VELLMOR_ROOT})
target_compile_features(fuzz_record_codecs PUBLIC cxx_std_20)
target_compile_options(fuzz_record_codecs PUBLIC ${VELLMOR_FUZZ_FLAGS})
target_link_options(fuzz_record_codecs PUBLIC ${VELLMOR_FUZZ_SANITIZERS})
target_link_libraries(fuzz_record_codecs PUBLIC OpenSSL::Crypto)

foreach(fuzzer train_record_fuzzer route_record_fuzzer)
  add_executable(${fuzzer} ${VELLMOR_ROOT}/tests/fuzz/${fuzzer}.cpp)
  target_link_libraries(${fuzzer} PRIVATE fuzz_record_codecs)
endforeach()

# The room packet fuzzer: the wire decoders and the room server core, which need no runtime.
find_path(VELLMOR_FUZZ_MSGPACK_INCLUDE msgpack.hpp REQUIRED)
add_library(fuzz_room_wire OBJECT
  ${VELLMOR_ROOT}/engine/net/rooms/RoomWire.cpp
  ${VELLMOR_ROOT}/engine/net/rooms/RoomServerCore.cpp
  ${VELLMOR_ROOT}/engine/text/Utf8.cpp)
target_include_directories(fuzz_room_wire PUBLIC ${VELLMOR_ROOT} ${VELLMOR_FUZZ_MSGPACK_INCLUDE})
target_compile_definitions(fuzz_room_wire PUBLIC MSGPACK_NO_BOOST=1 MSGPACK_DEFAULT_API_VERSION=3)
target_compile_features(fuzz_room_wire PUBLIC cxx_std_20)
target_compile_options(fuzz_room_wire PUBLIC ${VELLMOR_FUZZ_FLAGS})
target_link_options(fuzz_room_wire PUBLIC ${VELLMOR_FUZZ_SANITIZERS})
add_executable(room_message_fuzzer ${VELLMOR_ROOT}/tests/fuzz/room_message_fuzzer.cpp)
target_link_libraries(room_message_fuzzer PRIVATE fuzz_room_wire)
