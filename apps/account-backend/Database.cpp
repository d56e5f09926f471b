/*
 * Keeps accounts, device bans and one-time codes in a SQLite file behind a single connection. The
 * constructor restricts the file's access, opens it and brings the tables up to date. Each later
 * call takes the mutex, prepares its own Statement, binds, steps and finalizes it on leaving. The
 * mutex is not recursive, so a method that holds it must not call another that locks. Codes live
 * as outbox rows that are marked used rather than deleted: UseCode looks only at unused rows,
 * while CodesSince also counts the spent ones.
 */
#include "Database.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace backend {

namespace {
// Wrong tries that one code survives. The fifth wrong try is still answered Wrong; from the sixth
// try on UseCode answers Expired, even to the right code.
constexpr int kMaxCodeAttempts = 5;

// Owns one prepared statement for the length of a scope. Parameters are numbered from 1 and result
// columns from 0, as in SQLite itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : _db(db) {
        // When this throws, the destructor does not run, but nothing leaks: a failed prepare
        // leaves the handle null.
        if (sqlite3_prepare_v2(db, sql, -1, &_st, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("SQL prepare: ") + sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(_st); }
    Statement& Bind(int i, const std::string& s) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so a temporary such as the string built
        // from KindName may be gone by the time of the step. The explicit size keeps embedded zero
        // bytes.
        sqlite3_bind_text(_st, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        return *this;
    }
    // For salts and hashes, which are raw bytes and not text in any encoding.
    Statement& BindBlob(int i, const std::string& s) {
        sqlite3_bind_blob(_st, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(int i, int64_t v) {
        sqlite3_bind_int64(_st, i, v);
        return *this;
    }
    // True while a row is available.
    bool Step() {
        int rc = sqlite3_step(_st);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        _lastError = rc;
        throw std::runtime_error(std::string("SQL step: ") + sqlite3_errmsg(_db));
    }
    // Hands back the raw result code, so that InsertAccount can tell a constraint failure from
    // other errors, where Step would throw for both.
    int StepResult() {
        int rc = sqlite3_step(_st);
        return rc;
    }
    std::string Text(int col) {
        // The pointer is null for an SQL NULL, which reads as an empty string. The size is asked
        // for after the text, so that it is the length of the UTF-8 form.
        auto* p = reinterpret_cast<const char*>(sqlite3_column_text(_st, col));
        return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(_st, col))) : std::string();
    }
    std::string Blob(int col) {
        auto* p = static_cast<const char*>(sqlite3_column_blob(_st, col));
        return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(_st, col))) : std::string();
    }
    int64_t Int(int col) { return sqlite3_column_int64(_st, col); }

private:
    sqlite3* _db;
    sqlite3_stmt* _st = nullptr;
    int _lastError = 0;
};

// These names are stored in outbox.kind; changing one would cut the rows already written off from
// every lookup by kind.
const char* KindName(CodeKind k) { return k == CodeKind::EmailBind ? "email-bind" : "password-reset"; }
}  // namespace

Database::Database(const std::string& file) {
    // The database holds password hashes and e-mail addresses: owner only. SQLite gives its
    // journal files the database file's mode, so creating (or tightening) the file first is
    // enough for new journals; ones left from an earlier run are tightened too.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) throw std::runtime_error("cannot open database " + file);
    // The mode given to open() counts only when the file is created, so an existing file is
    // tightened here.
    bool owned = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    if (!owned) throw std::runtime_error("cannot restrict the access of " + file);
    // Results are ignored because these files need not exist.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) ::chmod((file + suffix).c_str(), 0600);
    if (sqlite3_open(file.c_str(), &_db) != SQLITE_OK) throw std::runtime_error("cannot open database " + file);
    // Wait up to 5000 ms for a lock held by another connection before a statement fails as busy.
    sqlite3_busy_timeout(_db, 5000);
    Exec("PRAGMA journal_mode=WAL");
    Exec("CREATE TABLE IF NOT EXISTS users ("
         " username TEXT PRIMARY KEY, pw_salt BLOB NOT NULL, pw_hash BLOB NOT NULL, pw_iterations INTEGER NOT NULL,"
         " device_id TEXT NOT NULL DEFAULT '', kms INTEGER NOT NULL DEFAULT 0, coins INTEGER NOT NULL DEFAULT 0,"
         " skins TEXT NOT NULL DEFAULT '', items TEXT NOT NULL DEFAULT '', missions INTEGER NOT NULL DEFAULT 0,"
         " email TEXT NOT NULL DEFAULT '')");
    Exec("CREATE TABLE IF NOT EXISTS bans (device_id TEXT PRIMARY KEY)");
    Exec("CREATE TABLE IF NOT EXISTS outbox ("
         " id INTEGER PRIMARY KEY AUTOINCREMENT, kind TEXT NOT NULL, username TEXT NOT NULL, address TEXT NOT NULL,"
         " code TEXT NOT NULL, expires_at INTEGER NOT NULL, attempts INTEGER NOT NULL DEFAULT 0,"
         " used INTEGER NOT NULL DEFAULT 0)");
    // Databases made before codes were rate-limited lack the creation time; their old codes
    // count as made long ago.
    bool hasCreated = false;
    {
        // The inner scope finalizes this query before the table is altered. It yields a row only
        // if the column exists.
        Statement info(_db, "SELECT 1 FROM pragma_table_info('outbox') WHERE name = 'created_at'");
        hasCreated = info.Step();
    }
    // SQLite demands a non-null default when it adds a NOT NULL column to a table.
    if (!hasCreated) Exec("ALTER TABLE outbox ADD COLUMN created_at INTEGER NOT NULL DEFAULT 0");
}

Database::~Database() { sqlite3_close(_db); }

void Database::Exec(const char* sql) {
    char* err = nullptr;
    // SQLite allocates the message, so it is copied and then freed before the throw.
    if (sqlite3_exec(_db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::string msg = err ? err : "unknown";
        sqlite3_free(err);
        throw std::runtime_error("SQL: " + msg);
    }
}

std::optional<Account> Database::FindAccount(const std::string& username) {
    std::lock_guard lock(_mutex);
    // The column numbers below follow the order of this list; change both together.
    Statement st(_db,
                 "SELECT username, pw_salt, pw_hash, pw_iterations, device_id, kms, coins, skins, items, missions,"
                 " email FROM users WHERE username = ?1");
    st.Bind(1, username);
    if (!st.Step()) return std::nullopt;
    Account a;
    a.username = st.Text(0);
    a.password.salt = st.Blob(1);
    a.password.hash = st.Blob(2);
    a.password.iterations = static_cast<int>(st.Int(3));
    a.deviceId = st.Text(4);
    a.kms = st.Int(5);
    a.coins = st.Int(6);
    a.skins = st.Text(7);
    a.items = st.Text(8);
    a.missions = st.Int(9);
    a.email = st.Text(10);
    return a;
}

// Relies on the primary key to detect a taken name, so no lookup is needed first. The e-mail is
// not inserted: a.email is ignored and the column starts at its default.
bool Database::InsertAccount(const Account& a) {
    std::lock_guard lock(_mutex);
    Statement st(_db,
                 "INSERT INTO users (username, pw_salt, pw_hash, pw_iterations, device_id, kms, coins, skins, items,"
                 " missions) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
    st.Bind(1, a.username).BindBlob(2, a.password.salt).BindBlob(3, a.password.hash);
    st.Bind(4, static_cast<int64_t>(a.password.iterations)).Bind(5, a.deviceId).Bind(6, a.kms).Bind(7, a.coins);
    st.Bind(8, a.skins).Bind(9, a.items).Bind(10, a.missions);
    int rc = st.StepResult();
    if (rc == SQLITE_CONSTRAINT) return false;
    if (rc != SQLITE_DONE) throw std::runtime_error(std::string("SQL insert: ") + sqlite3_errmsg(_db));
    return true;
}

// Overwrites all five progress columns, so the caller passes a full record, normally one from
// FindAccount with some fields changed. An unknown name changes no row and raises no error.
void Database::UpdateProgress(const Account& a) {
    std::lock_guard lock(_mutex);
    Statement st(_db, "UPDATE users SET kms = ?2, coins = ?3, skins = ?4, items = ?5, missions = ?6 WHERE username = ?1");
    st.Bind(1, a.username).Bind(2, a.kms).Bind(3, a.coins).Bind(4, a.skins).Bind(5, a.items).Bind(6, a.missions);
    st.Step();
}

void Database::UpdatePassword(const std::string& username, const PasswordHash& h) {
    std::lock_guard lock(_mutex);
    // Salt, hash and iteration count change in one statement, since a hash can be checked only
    // with the values it was made with.
    Statement st(_db, "UPDATE users SET pw_salt = ?2, pw_hash = ?3, pw_iterations = ?4 WHERE username = ?1");
    st.Bind(1, username).BindBlob(2, h.salt).BindBlob(3, h.hash).Bind(4, static_cast<int64_t>(h.iterations));
    st.Step();
}

void Database::SetEmail(const std::string& username, const std::string& email) {
    std::lock_guard lock(_mutex);
    Statement st(_db, "UPDATE users SET email = ?2 WHERE username = ?1");
    st.Bind(1, username).Bind(2, email);
    st.Step();
}

bool Database::IsBanned(const std::string& deviceId) {
    // Accounts may lack a device id; without this, one ban on the empty id would hit all of them.
    if (deviceId.empty()) return false;
    std::lock_guard lock(_mutex);
    Statement st(_db, "SELECT 1 FROM bans WHERE device_id = ?1");
    st.Bind(1, deviceId);
    return st.Step();
}

void Database::Ban(const std::string& deviceId) {
    std::lock_guard lock(_mutex);
    // Banning a device twice is a no-op.
    Statement st(_db, "INSERT OR IGNORE INTO bans (device_id) VALUES (?1)");
    st.Bind(1, deviceId);
    st.Step();
}

void Database::PutCode(CodeKind kind, const std::string& username, const std::string& address,
                       const std::string& code, int64_t now, int64_t expiresAt) {
    std::lock_guard lock(_mutex);
    // A new code replaces any earlier one of the same kind.
    Statement old(_db, "UPDATE outbox SET used = 1 WHERE kind = ?1 AND username = ?2 AND used = 0");
    old.Bind(1, std::string(KindName(kind))).Bind(2, username);
    old.Step();
    Statement st(_db,
                 "INSERT INTO outbox (kind, username, address, code, expires_at, created_at)"
                 " VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    st.Bind(1, std::string(KindName(kind))).Bind(2, username).Bind(3, address).Bind(4, code).Bind(5, expiresAt);
    st.Bind(6, now);
    st.Step();
}

CodeUse Database::CodesSince(CodeKind kind, const std::string& username, int64_t since) {
    std::lock_guard lock(_mutex);
    // The aggregate yields one row even when nothing matches, and COALESCE turns the NULL sum of
    // no rows into 0. Codes with 5, 2 and 0 wrong tries give {3, 7}.
    Statement st(_db,
                 "SELECT COUNT(*), COALESCE(SUM(attempts), 0) FROM outbox WHERE kind = ?1 AND username = ?2"
                 " AND created_at >= ?3");
    st.Bind(1, std::string(KindName(kind))).Bind(2, username).Bind(3, since);
    st.Step();
    return {st.Int(0), st.Int(1)};
}

CodeCheck Database::UseCode(CodeKind kind, const std::string& username, const std::string& code, int64_t now,
                            PendingCode* pending) {
    // Held from the lookup to the update, so two threads cannot both consume the same code.
    std::lock_guard lock(_mutex);
    Statement st(_db,
                 "SELECT id, address, code, expires_at, attempts FROM outbox WHERE kind = ?1 AND username = ?2"
                 " AND used = 0 ORDER BY id DESC LIMIT 1");
    st.Bind(1, std::string(KindName(kind))).Bind(2, username);
    if (!st.Step()) return CodeCheck::Wrong;
    int64_t id = st.Int(0);
    std::string address = st.Text(1), stored = st.Text(2);
    int64_t expires = st.Int(3), attempts = st.Int(4);
    // Tested before the comparison, so a spent code refuses the right digits too. A code that
    // expires at 1000 is already expired when now is 1000.
    if (expires <= now || attempts >= kMaxCodeAttempts) return CodeCheck::Expired;
    // CRYPTO_memcmp reads the same length from both sides, hence the size test first; its time
    // does not depend on where they differ.
    bool same = stored.size() == code.size() && CRYPTO_memcmp(stored.data(), code.data(), code.size()) == 0;
    if (!same) {
        Statement bump(_db, "UPDATE outbox SET attempts = attempts + 1 WHERE id = ?1");
        bump.Bind(1, id);
        bump.Step();
        return CodeCheck::Wrong;
    }
    Statement use(_db, "UPDATE outbox SET used = 1 WHERE id = ?1");
    use.Bind(1, id);
    use.Step();
    // Filled in only on success; callers that do not need the address pass null.
    if (pending) pending->address = address;
    return CodeCheck::Ok;
}

std::vector<std::string> Database::PendingMail(const std::string& username) {
    std::lock_guard lock(_mutex);
    // Filters on used alone, so codes past their expiry or out of tries are listed as well.
    Statement st(_db, "SELECT kind, address, code FROM outbox WHERE username = ?1 AND used = 0 ORDER BY id");
    st.Bind(1, username);
    std::vector<std::string> out;
    while (st.Step()) out.push_back(st.Text(0) + " " + st.Text(1) + " " + st.Text(2));
    return out;
}

void Database::ExpireCodes(const std::string& username) {
    std::lock_guard lock(_mutex);
    // Zero lies before any current time, so UseCode then answers Expired. The rows stay unused and
    // codes of both kinds are affected.
    Statement st(_db, "UPDATE outbox SET expires_at = 0 WHERE username = ?1 AND used = 0");
    st.Bind(1, username);
    st.Step();
}

}  // namespace backend
