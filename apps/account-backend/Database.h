#pragma once
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "PasswordHash.h"

namespace backend {

struct Account {
    std::string username;
    PasswordHash password;
    std::string deviceId;
    int64_t kms = 0;
    int64_t coins = 0;
    std::string skins;
    std::string items;
    int64_t missions = 0;
    std::string email;
};

enum class CodeKind { EmailBind, PasswordReset };

enum class CodeCheck { Ok, Wrong, Expired };

struct PendingCode {
    std::string address;
};

// The codes of one kind issued to an account in a time window, and the wrong tries made on them.
struct CodeUse {
    int64_t issued = 0;
    int64_t wrongTries = 0;
};

// All SQL of the stand-in, parameterised throughout. One connection guarded by a mutex, since
// the HTTP server answers on several threads.
class Database {
public:
    explicit Database(const std::string& file);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    std::optional<Account> FindAccount(const std::string& username);
    // False when the name is taken.
    bool InsertAccount(const Account& a);
    void UpdateProgress(const Account& a);
    void UpdatePassword(const std::string& username, const PasswordHash& h);
    void SetEmail(const std::string& username, const std::string& email);

    bool IsBanned(const std::string& deviceId);
    void Ban(const std::string& deviceId);

    // Mail that a real back end would send: kept in the outbox table with its expiry.
    void PutCode(CodeKind kind, const std::string& username, const std::string& address, const std::string& code,
                 int64_t now, int64_t expiresAt);
    // What the account was issued since `since` (seconds, like `now`).
    CodeUse CodesSince(CodeKind kind, const std::string& username, int64_t since);
    // Checks the latest unused code of that kind; a good code is consumed. A code that was
    // tried wrongly too often counts as expired.
    CodeCheck UseCode(CodeKind kind, const std::string& username, const std::string& code, int64_t now,
                      PendingCode* pending);

    // Administration of the stand-in (the command-line tools of main): the unused codes of a
    // user as "kind address code" lines, and expiring them.
    std::vector<std::string> PendingMail(const std::string& username);
    void ExpireCodes(const std::string& username);

private:
    void Exec(const char* sql);
    sqlite3* _db = nullptr;
    std::mutex _mutex;
};

}  // namespace backend
