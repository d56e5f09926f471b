# System libraries beyond the ones found in the top-level file. Each is a Debian package
# listed in scripts/install-deps.
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET libpcre2-8)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
find_package(Bullet REQUIRED)
# The desktop window, input, sound output and OpenGL 3.3 core through GLEW.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(GLEW REQUIRED IMPORTED_TARGET glew)
find_package(OpenGL REQUIRED)
# stb_truetype (text) and stb_image_write (screenshots), built once by the Debian package.
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

add_library(vellmor_bullet INTERFACE)
target_include_directories(vellmor_bullet INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(vellmor_bullet INTERFACE ${BULLET_LIBRARIES})

set(VELLMOR_ENGINE_LIBS PkgConfig::CURL PkgConfig::PCRE2 vellmor_bullet OpenSSL::SSL Threads::Threads
    PkgConfig::SDL2 PkgConfig::GLEW OpenGL::GL PkgConfig::STB)

# Rooms: ENet carries the packets, msgpack-cxx the payloads. The msgpack package's own CMake
# target drags in Boost for optional adaptors we do not use, so only its headers are taken.
pkg_check_modules(ENET REQUIRED IMPORTED_TARGET libenet)
find_path(MSGPACK_INCLUDE_DIR msgpack.hpp REQUIRED)
add_library(vellmor_msgpack INTERFACE)
target_include_directories(vellmor_msgpack INTERFACE ${MSGPACK_INCLUDE_DIR})
target_compile_definitions(vellmor_msgpack INTERFACE MSGPACK_NO_BOOST=1 MSGPACK_DEFAULT_API_VERSION=3)
list(APPEND VELLMOR_ENGINE_LIBS PkgConfig::ENET vellmor_msgpack)
