/*
 * Covers the life of one test server. The constructor fills a private directory with the key file
 * and, unless plain HTTP is asked for, a certificate, then spawns the server and reads its port
 * from the first output line. Tests then reach it through baseUrl, or through Admin and LastCode,
 * which run the same binary on the same database file. The destructor undoes this in order:
 * process, pipe, directory.
 */
#pragma once
// Starts the account back-end stand-in as a child process for one test: a throw-away
// certificate for 127.0.0.1 made here with OpenSSL, a fresh database, a free port chosen by
// the server itself. The child is killed when the object goes away.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include "support/ChildProcess.h"


namespace test {

// Self-signed certificate with the subject-alternative name IP 127.0.0.1, valid for a day.
inline void MakeSelfSignedCert(const std::filesystem::path& certFile, const std::filesystem::path& keyFile) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* x = X509_new();
    if (!key || !x) throw std::runtime_error("cannot create a test certificate");
    // The field counts from zero, so 2 means version 3, which the extensions below need.
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), static_cast<long>(std::random_device{}() & 0x7fffffff));
    // Starting a minute in the past keeps a small clock difference from making the certificate not
    // yet valid.
    X509_gmtime_adj(X509_getm_notBefore(x), -60);
    X509_gmtime_adj(X509_getm_notAfter(x), 86400);
    X509_set_pubkey(x, key);
    X509_NAME* name = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    // The issuer gets a copy of the name, so the common name must be added first.
    X509_set_issuer_name(x, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, x, x, nullptr, nullptr, 0);
    // The CA basic constraint and keyCertSign let a client load this very certificate as its CA
    // file.
    for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                              std::pair{NID_basic_constraints, "critical,CA:TRUE"},
                              std::pair{NID_key_usage, "digitalSignature,keyCertSign"}}) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        X509_add_ext(x, ext, -1);
        // X509_add_ext stored its own copy, so this one is freed here.
        X509_EXTENSION_free(ext);
    }
    // Signing comes last because the signature covers all the fields set above.
    X509_sign(x, key, EVP_sha256());
    FILE* f = std::fopen(certFile.c_str(), "w");
    PEM_write_X509(f, x);
    std::fclose(f);
    f = std::fopen(keyFile.c_str(), "w");
    // No cipher is given, so the key is written unencrypted and the server needs no passphrase.
    PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(f);
    X509_free(x);
    EVP_PKEY_free(key);
}

// ACCOUNT_BACKEND wins unless it is empty; otherwise a test at /b/tests/t looks for
// /b/apps/account-backend/account-backend.
inline std::filesystem::path BackendBinary() {
    if (const char* env = std::getenv("ACCOUNT_BACKEND"); env && *env) return env;
    auto exe = std::filesystem::read_symlink("/proc/self/exe");
    return exe.parent_path().parent_path() / "apps" / "account-backend" / "account-backend";
}

class BackendProcess {
public:
    struct Options {
        std::string accessKey = "test-access-key";
        bool plainHttp = false;
        std::vector<std::string> extra;
    };

    BackendProcess() : BackendProcess(Options{}) {}
    explicit BackendProcess(Options o) : _options(std::move(o)) {
        static int counter = 0;
        // Process id and counter together keep parallel test processes and several servers in one
        // process apart.
        _dir = std::filesystem::temp_directory_path() /
               ("account-backend-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(_dir);
        // The temporary stream closes at the end of the statement, so the key is written out
        // before the server starts.
        std::ofstream(_dir / "access-key") << _options.accessKey << "\n";
        std::vector<std::string> args = {BackendBinary().string(), "--listen", "127.0.0.1:0", "--db", db().string(),
                                         "--access-key-file", (_dir / "access-key").string(),
                                         "--pbkdf2-iterations", "1000"};
        if (_options.plainHttp) {
            args.push_back("--plain-http");
        } else {
            MakeSelfSignedCert(cert(), _dir / "key.pem");
            args.insert(args.end(), {"--cert", cert().string(), "--key", (_dir / "key.pem").string()});
        }
        for (const auto& a : _options.extra) args.push_back(a);
        std::string line = Spawn(args);
        auto colon = line.rfind(':');
        if (line.find("listening on") == std::string::npos || colon == std::string::npos)
            throw std::runtime_error("account-backend did not start: " + line);
        _port = std::stoi(line.substr(colon + 1));
    }
    ~BackendProcess() {
        // Without the guard, a pid of -1 would send the signal to every process this user may
        // signal.
        if (_pid > 0) {
            ::kill(_pid, SIGTERM);
            // Waiting leaves no zombie and ensures the server has stopped before its files are
            // removed.
            int status = 0;
            ::waitpid(_pid, &status, 0);
        }
        if (_out) std::fclose(_out);
        // The error-code form keeps a failed clean-up from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }
    BackendProcess(const BackendProcess&) = delete;
    BackendProcess& operator=(const BackendProcess&) = delete;

    int port() const { return _port; }
    std::string baseUrl() const {
        return std::string(_options.plainHttp ? "http" : "https") + "://127.0.0.1:" + std::to_string(_port);
    }
    std::filesystem::path cert() const { return _dir / "cert.pem"; }
    std::filesystem::path db() const { return _dir / "accounts.db"; }
    const std::string& accessKey() const { return _options.accessKey; }

    // One administration command on the same database; returns its standard output.
    std::string Admin(const std::string& command, const std::string& arg) const {
        std::string cmd = "'" + BackendBinary().string() + "' --db '" + db().string() + "' " + command + " '" + arg + "'";
        FILE* p = ::popen(cmd.c_str(), "r");
        if (!p) throw std::runtime_error("cannot run " + cmd);
        std::string out;
        char buf[256];
        while (std::fgets(buf, sizeof buf, p)) out += buf;
        ::pclose(p);
        return out;
    }
    // The code most recently "mailed" to a user.
    std::string LastCode(const std::string& user) const {
        std::string out = Admin("--outbox", user);
        auto end = out.find_last_not_of("\n");
        if (end == std::string::npos) return {};
        auto start = out.find_last_of(" \n", end);
        // For a last line "x 123456" this yields 123456; with no separator start is npos, so start
        // + 1 wraps to 0 and the length to end + 1.
        return out.substr(start + 1, end - start);
    }

private:
    std::string Spawn(const std::vector<std::string>& args) {
        std::string line = SpawnReadingFirstLine(args, _pid, _out);
        return line.empty() ? "(no output)" : line;
    }

    Options _options;
    std::filesystem::path _dir;
    pid_t _pid = -1;
    FILE* _out = nullptr;
    int _port = 0;
};

}  // namespace test
