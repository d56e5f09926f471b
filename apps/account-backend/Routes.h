#pragma once
#include <cstdint>
#include <string>

namespace httplib {
class Server;
}

namespace backend {

class Database;

struct Config {
    std::string accessKey;        // the plain "X-Auth-Key" registration must carry
    int64_t codeTtlSeconds = 900; // life of e-mailed verification codes
    int pbkdf2Iterations = 210000;
};

// The thirteen current paths and the eight older ones.
void InstallRoutes(httplib::Server& server, Database& db, const Config& config);

}  // namespace backend
