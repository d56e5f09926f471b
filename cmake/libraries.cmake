# System libraries beyond the ones found in the top-level file. Each is a Debian package
# listed in scripts/install-deps.
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET libpcre2-8)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
find_package(Bullet REQUIRED)

add_library(vellmor_bullet INTERFACE)
target_include_directories(vellmor_bullet INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(vellmor_bullet INTERFACE ${BULLET_LIBRARIES})

set(VELLMOR_ENGINE_LIBS PkgConfig::CURL PkgConfig::PCRE2 vellmor_bullet OpenSSL::SSL Threads::Threads)
