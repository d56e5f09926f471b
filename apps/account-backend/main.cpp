// The account back-end stand-in for tests and local play:
//   account-backend --listen 127.0.0.1:PORT --db FILE --cert CERT.pem --key KEY.pem
//                   --access-key-file FILE [--code-ttl SECONDS] [--pbkdf2-iterations N] [--plain-http]
//                   [--connections-per-address N] [--refusals-per-address N] [--idle-seconds N] [--read-seconds N]
// Administration, on the same database, then exit (also while a server runs on it):
//   account-backend --db FILE --ban DEVICE_ID      bans a device
//   account-backend --db FILE --outbox USER        prints the user's unsent mail: kind address code
//   account-backend --db FILE --expire-codes USER  makes the user's pending codes expire
// PORT 0 picks a free port. Once it accepts connections it prints one line
// "account-backend listening on https://HOST:PORT" to stdout.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include <httplib.h>

#include "ConnectionLimits.h"
#include "Database.h"
#include "Routes.h"

namespace {

// Filled by Parse, then read by main. config and limits begin with the defaults of their own
// structs, so a flag that is left out keeps the value set in Routes.h or ConnectionLimits.h. A
// non-empty adminCommand selects a one-shot database command instead of the server.
struct Args {
    std::string host = "127.0.0.1";
    int port = 0;
    std::string db, cert, key, accessKeyFile;
    bool plainHttp = false;
    std::string adminCommand, adminArg;
    backend::Config config;
    backend::Limits limits;
};

// Ends the process with status 2, so callers need no return after it. It is called only while the
// arguments are parsed, before main opens the database.
[[noreturn]] void Usage(const std::string& problem) {
    std::cerr << "account-backend: " << problem << "\n"
              << "usage: account-backend --listen HOST:PORT --db FILE (--cert FILE --key FILE | --plain-http)\n"
                 "                       --access-key-file FILE [--code-ttl SECONDS] [--pbkdf2-iterations N]\n"
                 "                       [--connections-per-address N] [--refusals-per-address N]\n"
                 "                       [--idle-seconds N] [--read-seconds N]\n";
    std::exit(2);
}

// The upper bound keeps the casts to int in Parse in range. The caller picks the lower one:
// --connections-per-address starts at 1 because AddressSlots reads a serve cap of 0 as no cap,
// while 0 refusals just means that connections past the cap are closed at once.
size_t Count(const std::string& flag, const std::string& text, size_t least) {
    char* end = nullptr;
    const unsigned long long n = std::strtoull(text.c_str(), &end, 10);
    // strtoull turns an empty text into 0 with nothing left over, and wraps a negative number into
    // a large one, so both need a test of their own. "5s" fails because end stops at the s; an
    // overflowing number comes back as the largest value and fails the upper bound.
    if (text.empty() || *end != '\0' || text[0] == '-' || n < least || n > 100000)
        Usage(flag + " takes a whole number from " + std::to_string(least) + " to 100000");
    return static_cast<size_t>(n);
}

bool IsLoopback(const std::string& host) { return host == "127.0.0.1" || host == "localhost" || host == "::1"; }

// Flags may come in any order and a repeated one overwrites the earlier value, so checks that
// involve several flags wait until the loop is done.
Args Parse(int argc, char** argv) {
    Args a;
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        // Moves the loop's own i forward, so the value is not read as a flag in the next round.
        // Whatever follows is taken, even if it begins with dashes.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) Usage(flag + " needs a value");
            return argv[++i];
        };
        if (flag == "--listen") {
            std::string v = value();
            // The last colon separates the port, so "::1:8443" gives host "::1" and port 8443.
            auto colon = v.rfind(':');
            if (colon == std::string::npos) Usage("--listen takes HOST:PORT");
            a.host = v.substr(0, colon);
            a.port = std::atoi(v.c_str() + colon + 1);
        } else if (flag == "--db") a.db = value();
        else if (flag == "--cert") a.cert = value();
        else if (flag == "--key") a.key = value();
        else if (flag == "--access-key-file") a.accessKeyFile = value();
        else if (flag == "--code-ttl") a.config.codeTtlSeconds = std::atoll(value().c_str());
        else if (flag == "--pbkdf2-iterations") a.config.pbkdf2Iterations = std::atoi(value().c_str());
        else if (flag == "--plain-http") a.plainHttp = true;
        else if (flag == "--connections-per-address") a.limits.connectionsPerAddress = Count(flag, value(), 1);
        else if (flag == "--refusals-per-address") a.limits.refusalsPerAddress = Count(flag, value(), 0);
        else if (flag == "--idle-seconds") a.limits.idleSeconds = static_cast<int>(Count(flag, value(), 1));
        else if (flag == "--read-seconds") a.limits.readSeconds = static_cast<int>(Count(flag, value(), 1));
        else if (flag == "--ban" || flag == "--outbox" || flag == "--expire-codes") {
            a.adminCommand = flag;
            a.adminArg = value();
        }
        else Usage("unknown flag " + flag);
    }
    if (a.db.empty()) Usage("--db is required");
    // Administration needs nothing but the database, so it leaves before the certificate and
    // access key are asked for.
    if (!a.adminCommand.empty()) return a;
    if (a.plainHttp && !IsLoopback(a.host)) Usage("--plain-http is allowed on a loopback address only");
    if (!a.plainHttp && (a.cert.empty() || a.key.empty())) Usage("--cert and --key are required for HTTPS");
    if (a.config.pbkdf2Iterations < 1000) Usage("--pbkdf2-iterations must be at least 1000");
    if (a.accessKeyFile.empty()) Usage("--access-key-file is required");
    std::ifstream f(a.accessKeyFile);
    if (!f) Usage("cannot read " + a.accessKeyFile);
    // Only the first line counts. Carriage returns and spaces at its end are stripped, so a file
    // with Windows line ends gives the same key; leading spaces stay part of it.
    std::getline(f, a.config.accessKey);
    while (!a.config.accessKey.empty() && (a.config.accessKey.back() == '\r' || a.config.accessKey.back() == ' '))
        a.config.accessKey.pop_back();
    if (a.config.accessKey.empty()) Usage("the access key file is empty");
    return a;
}

}  // namespace

int main(int argc, char** argv) {
    Args args = Parse(argc, argv);
    try {
        // Declared before the server, and so destroyed after it: the routes are given a reference
        // to this object.
        backend::Database db(args.db);
        if (args.adminCommand == "--ban") {
            db.Ban(args.adminArg);
            return 0;
        }
        if (args.adminCommand == "--outbox") {
            for (const auto& line : db.PendingMail(args.adminArg)) std::cout << line << "\n";
            return 0;
        }
        if (args.adminCommand == "--expire-codes") {
            db.ExpireCodes(args.adminArg);
            return 0;
        }
        std::unique_ptr<httplib::Server> server;
        if (args.plainHttp) server = std::make_unique<httplib::Server>();
        else server = std::make_unique<httplib::SSLServer>(args.cert.c_str(), args.key.c_str());
        // SSLServer does not throw on an unusable certificate or key; is_valid is where it shows.
        if (!server->is_valid()) {
            std::cerr << "account-backend: cannot load the certificate or key" << std::endl;
            return 1;
        }
        // Has to come before the bind, because the library calls listen() while binding and our
        // listen() reads the backlog set here.
        backend::ApplyConnectionLimits(*server, args.limits);
        backend::InstallRoutes(*server, db, args.config);
        int port = args.port;
        // bind_to_any_port returns the chosen port or -1, bind_to_port only a bool; a failure of
        // either ends up as a port below 1 for the one test that follows.
        if (port == 0) port = server->bind_to_any_port(args.host);
        else if (!server->bind_to_port(args.host, port)) port = -1;
        if (port <= 0) {
            std::cerr << "account-backend: cannot listen on " << args.host << ":" << args.port << std::endl;
            return 1;
        }
        // The socket is already listening, so a client that connects on seeing this line waits in
        // the backlog until the accept loop runs. endl flushes, which matters when stdout is a
        // pipe.
        std::cout << "account-backend listening on " << (args.plainHttp ? "http" : "https") << "://" << args.host
                  << ":" << port << std::endl;
        // Blocks for as long as the server runs.
        return server->listen_after_bind() ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "account-backend: " << e.what() << std::endl;
        return 1;
    }
}
