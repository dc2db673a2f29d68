#include "engine/store/StoreDatabase.h"

#include <cctype>
#include <filesystem>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr const char* kTag = "UserDefault";

// WAL keeps a commit to one append to the log; NORMAL syncs the log at checkpoints only, so a
// committed write outlives the app being killed without a disk sync per flush. The log is moved
// into the file every 8 pages and cut back to 32 KB after: left to SQLite's default it grows to
// 4 MB for a store of a few pages, room a nearly full phone does not have.
constexpr const char* kConfigureSql =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=NORMAL;"
    "PRAGMA wal_autocheckpoint=8;"
    "PRAGMA journal_size_limit=32768;";
constexpr const char* kCreateSql =
    "CREATE TABLE IF NOT EXISTS user_default ("
    " key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)";
constexpr const char* kSelectSql = "SELECT key, type, value FROM user_default";
constexpr const char* kUpsertSql =
    "INSERT INTO user_default (key, type, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int bytes = sqlite3_column_bytes(statement, column);
    return text ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
}

// The type column decides; a row written by something else falls back to SQLite's own type.
bool storedTypeOf(sqlite3_stmt* statement, StoredValue::Type& type) {
    if (StoredValue::typeFromName(columnText(statement, 1), type)) return true;
    switch (sqlite3_column_type(statement, 2)) {
        case SQLITE_INTEGER: type = StoredValue::Type::Int; return true;
        case SQLITE_FLOAT: type = StoredValue::Type::Float; return true;
        case SQLITE_TEXT:
        case SQLITE_BLOB: type = StoredValue::Type::String; return true;
        default: return false;
    }
}

StoredValue valueOfRow(sqlite3_stmt* statement, StoredValue::Type type) {
    switch (type) {
        case StoredValue::Type::Bool: return StoredValue(sqlite3_column_int64(statement, 2) != 0);
        case StoredValue::Type::Int: return StoredValue(sqlite3_column_int(statement, 2));
        case StoredValue::Type::Float: return StoredValue(static_cast<float>(sqlite3_column_double(statement, 2)));
        case StoredValue::Type::String: break;
    }
    return StoredValue(columnText(statement, 2));
}

int bindValue(sqlite3_stmt* statement, const StoredValue& value) {
    switch (value.type()) {
        case StoredValue::Type::Bool:
        case StoredValue::Type::Int: return sqlite3_bind_int(statement, 3, value.asInt(0));
        case StoredValue::Type::Float: return sqlite3_bind_double(statement, 3, value.asFloat(0.0f));
        case StoredValue::Type::String: break;
    }
    const std::string text = value.asString();
    return sqlite3_bind_text(statement, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

bool isDamageOrForeignShape(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR;
}

// Whether new files can be made beside `path`: the write-ahead log and its index need that, and
// so does setting a bad file aside.
bool folderTakesFiles(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    if (folder.empty()) folder = ".";
    return access(folder.c_str(), W_OK) == 0;
}

// "file:" URI for SQLite: everything but unreserved characters and '/' percent-encoded.
std::string fileUri(const std::string& path, const char* query) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 0xf];
        }
    }
    return uri + "?" + query;
}

// SQLite's message for the last failure, while the connection still holds it.
std::string problemText(sqlite3* db, int code) {
    if (!db || sqlite3_errcode(db) == SQLITE_OK) return sqlite3_errstr(code);
    return sqlite3_errmsg(db);
}

// Our table is missing: a file that can only be read holds no settings then.
bool lacksOurTable(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'user_default'", -1,
                                  &statement, nullptr);
    if (code == SQLITE_OK) code = sqlite3_step(statement);
    sqlite3_finalize(statement);
    return code == SQLITE_DONE;
}

std::vector<const StoreDatabase::Entry*> pointersTo(const std::vector<StoreDatabase::Entry>& rows) {
    std::vector<const StoreDatabase::Entry*> pointers;
    pointers.reserve(rows.size());
    for (const auto& row : rows) pointers.push_back(&row);
    return pointers;
}

}  // namespace

std::unique_ptr<StoreDatabase> StoreDatabase::open(const std::string& path, std::vector<Row>& rows) {
    Attempt attempt = tryOpen(path, rows, true);
    if (attempt.outcome == Outcome::Ready) return std::move(attempt.store);
    attempt.store.reset();
    const bool folderWritable = folderTakesFiles(path);
    if (folderWritable && attempt.outcome != Outcome::Failed) {
        const std::vector<Entry> kept(rows.begin(), rows.end());
        return replace(path, pointersTo(kept), attempt.problem);
    }
    // Not the file's fault (a read-only folder, a full disk): read what it holds, write nothing.
    std::error_code ignored;
    if (attempt.outcome != Outcome::Damaged && std::filesystem::is_regular_file(path, ignored)) {
        rows.clear();
        return openReadOnly(path, rows, folderWritable ? attempt.problem : "its folder cannot be written");
    }
    logWarning(kTag, "cannot use store file %s (%s); settings are kept in memory only", path.c_str(),
               attempt.problem.c_str());
    return nullptr;
}

StoreDatabase::Attempt StoreDatabase::tryOpen(const std::string& path, std::vector<Row>& rows, bool writable) {
    sqlite3* db = nullptr;
    const int flags = writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
    const int code = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    Attempt attempt;
    attempt.store.reset(new StoreDatabase(db, path));
    if (code != SQLITE_OK) {
        attempt.problem = problemText(db, code);
        return attempt;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);
    attempt.outcome = attempt.store->prepare(rows, writable);
    if (attempt.outcome != Outcome::Ready) attempt.problem = attempt.store->lastProblem_;
    if (writable) attempt.store->noteIdentity();
    return attempt;
}

// Reads and checks before configuring: switching to WAL rewrites the file's header, and a file
// about to be set aside should stay as it was found.
StoreDatabase::Outcome StoreDatabase::prepare(std::vector<Row>& rows, bool writable) {
    int code = checkIntegrity();
    const bool takesWrites = writable && sqlite3_db_readonly(db_, "main") == 0;
    if (code == SQLITE_OK && takesWrites) code = createTable();
    if (code == SQLITE_OK || (code & 0xff) == SQLITE_CORRUPT) {
        // A damaged file still gives the rows before the damage.
        const int loaded = loadRows(rows);
        if (code == SQLITE_OK) code = loaded;
    }
    if (code == SQLITE_OK && !takesWrites) {
        readOnly_ = true;
        if (writable) lastProblem_ = "the file can only be read";
        return writable ? Outcome::ReadOnly : Outcome::Ready;
    }
    if (code == SQLITE_OK) code = prepareStatements();
    if (code == SQLITE_OK) code = probeWrites(rows);
    if (code == SQLITE_OK) code = configure();
    if (code == SQLITE_OK) return Outcome::Ready;
    if (lastProblem_.empty()) lastProblem_ = problemText(db_, code);
    return isDamageOrForeignShape(code) ? Outcome::Damaged : Outcome::Failed;
}

// A plain read-only open reads the write-ahead log when its
// files are there; an immutable open needs none of them.
std::unique_ptr<StoreDatabase> StoreDatabase::openReadOnly(const std::string& path, std::vector<Row>& rows,
                                                           const std::string& why) {
    Attempt attempt = tryOpen(fileUri(path, "mode=ro"), rows, false);
    if (attempt.outcome != Outcome::Ready) {
        rows.clear();
        attempt = tryOpen(fileUri(path, "immutable=1"), rows, false);
    }
    if (attempt.outcome != Outcome::Ready) {
        rows.clear();
        logWarning(kTag, "cannot use store file %s (%s); settings are kept in memory only", path.c_str(),
                   attempt.problem.c_str());
        return nullptr;
    }
    logWarning(kTag,
               "store file %s cannot be written (%s); read %zu settings, changes are kept in "
               "memory only",
               path.c_str(), why.c_str(), rows.size());
    attempt.store->path_ = path;
    return std::move(attempt.store);
}

std::unique_ptr<StoreDatabase> StoreDatabase::replace(const std::string& path, const std::vector<const Entry*>& entries,
                                                      const std::string& problem) {
    const std::string aside = moveAside(path);
    if (aside.empty()) return nullptr;
    std::vector<Row> none;
    Attempt fresh = tryOpen(path, none, true);
    if (fresh.outcome == Outcome::Ready && !entries.empty()) {
        const int code = fresh.store->writeEntries(entries);
        if (code != SQLITE_OK) {
            fresh.outcome = Outcome::Failed;
            fresh.problem = problemText(fresh.store->db_, code);
        }
    }
    if (fresh.outcome != Outcome::Ready) {
        logWarning(kTag,
                   "store file %s cannot be used (%s); moved it to %s, but a new store could not "
                   "be made (%s); settings are kept in memory only",
                   path.c_str(), problem.c_str(), aside.c_str(), fresh.problem.c_str());
        return nullptr;
    }
    if (entries.empty()) {
        logWarning(kTag,
                   "store file %s cannot be used (%s); moved it to %s and started a new, "
                   "empty store",
                   path.c_str(), problem.c_str(), aside.c_str());
    } else {
        logWarning(kTag,
                   "store file %s cannot be used (%s); moved it to %s and started a new "
                   "store with the %zu settings it still held",
                   path.c_str(), problem.c_str(), aside.c_str(), entries.size());
    }
    return std::move(fresh.store);
}

// Returns the new name, or empty (with a log line) when the file could not be moved.
std::string StoreDatabase::moveAside(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    std::string aside;
    for (int n = 1;; ++n) {
        aside = path + ".corrupt-" + std::to_string(n);
        if (!fs::exists(aside, error) && !fs::exists(aside + "-wal", error)) break;
    }
    fs::rename(path, aside, error);
    if (error) {
        logWarning(kTag,
                   "could not move unusable store file %s to %s: %s; settings are kept "
                   "in memory only",
                   path.c_str(), aside.c_str(), error.message().c_str());
        return std::string();
    }
    // The log and its index belong to the set-aside file, not to the new one.
    if (fs::exists(path + "-wal", error)) fs::rename(path + "-wal", aside + "-wal", error);
    fs::remove(path + "-shm", error);
    return aside;
}

namespace {
// The file's device and inode; false when there is no file.
bool identityOf(const std::string& path, unsigned long long& device, unsigned long long& inode) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return false;
    device = static_cast<unsigned long long>(status.st_dev);
    inode = static_cast<unsigned long long>(status.st_ino);
    return true;
}
}  // namespace

void StoreDatabase::noteIdentity() { identityOf(path_, device_, inode_); }

// The log is made at the first write and lives until the last connection closes.
void StoreDatabase::noteLogIdentity() {
    if (logInode_ == 0) identityOf(path_ + "-wal", logDevice_, logInode_);
}

std::unique_ptr<StoreDatabase> StoreDatabase::reopen(std::unique_ptr<StoreDatabase> old, std::vector<Row>& rows) {
    const std::string path = old->path_;
    const unsigned long long logDevice = old->logDevice_, logInode = old->logInode_;
    old.reset();
    unsigned long long device = 0, inode = 0;
    if (logInode != 0 && identityOf(path + "-wal", device, inode) && device == logDevice && inode == logInode) {
        std::error_code ignored;
        std::filesystem::remove(path + "-wal", ignored);
        std::filesystem::remove(path + "-shm", ignored);
    }
    return open(path, rows);
}

StoreDatabase::FileIdentity StoreDatabase::checkFile() const {
    if (readOnly_ || inode_ == 0) return FileIdentity::Same;
    unsigned long long device = 0, inode = 0;
    if (!identityOf(path_, device, inode)) return FileIdentity::Removed;
    return device == device_ && inode == inode_ ? FileIdentity::Same : FileIdentity::Replaced;
}

StoreDatabase::~StoreDatabase() {
    sqlite3_finalize(upsert_);
    sqlite3_close(db_);
}

int StoreDatabase::configure() { return exec(kConfigureSql); }

int StoreDatabase::checkIntegrity() {
    sqlite3_stmt* statement = nullptr;
    // The full check, not the quick one: only it compares the key index with the rows, and an
    // index entry that points at the wrong row sends a later write there. A store is a few
    // pages, so it costs well under a millisecond.
    int code = sqlite3_prepare_v2(db_, "PRAGMA integrity_check(1)", -1, &statement, nullptr);
    if (code == SQLITE_OK) code = sqlite3_step(statement);
    if (code == SQLITE_ROW) {
        const std::string verdict = columnText(statement, 0);
        code = verdict == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
        if (code != SQLITE_OK) lastProblem_ = "damaged: " + verdict.substr(0, 80);
    }
    if (code != SQLITE_OK && lastProblem_.empty()) lastProblem_ = problemText(db_, code);
    sqlite3_finalize(statement);
    return code;
}

int StoreDatabase::createTable() { return exec(kCreateSql); }

int StoreDatabase::loadRows(std::vector<Row>& rows) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db_, kSelectSql, -1, &statement, nullptr);
    if (code != SQLITE_OK) {
        const std::string problem = problemText(db_, code);
        if (lacksOurTable(db_)) {
            code = SQLITE_DONE;
        } else {
            lastProblem_ = problem;
        }
    }
    while (code == SQLITE_OK && (code = sqlite3_step(statement)) == SQLITE_ROW) {
        StoredValue::Type type;
        if (storedTypeOf(statement, type)) rows.emplace_back(columnText(statement, 0), valueOfRow(statement, type));
        code = SQLITE_OK;
    }
    if (statement && code != SQLITE_DONE && code != SQLITE_OK) lastProblem_ = problemText(db_, code);
    sqlite3_finalize(statement);
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

int StoreDatabase::prepareStatements() {
    return sqlite3_prepare_v3(db_, kUpsertSql, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
}

// Rewrites every row and rolls back: damage on the write path that the integrity check does
// not see shows here instead of at every later flush.
// Anything but damage (another process holding the lock, say) is left for the flushes.
int StoreDatabase::probeWrites(const std::vector<Row>& rows) {
    int code = exec("BEGIN IMMEDIATE");
    for (std::size_t i = 0; code == SQLITE_OK && i < rows.size(); ++i) {
        code = writeEntry(rows[i].first, rows[i].second);
    }
    const int primary = code & 0xff;
    const bool damaged = primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
    if (damaged) lastProblem_ = problemText(db_, code);
    if (!sqlite3_get_autocommit(db_)) exec("ROLLBACK");
    return damaged ? code : SQLITE_OK;
}

int StoreDatabase::exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

StoreDatabase::WriteResult StoreDatabase::write(const std::vector<const Entry*>& entries) {
    if (readOnly_) return WriteResult::Failed;
    int code = writeEntries(entries);
    if ((code & 0xff) == SQLITE_FULL && makeRoom()) code = writeEntries(entries);
    if (code != SQLITE_OK) return failWrite(code, "write");
    failing_ = false;
    noteLogIdentity();
    return WriteResult::Written;
}

// The log only grows between checkpoints, and a nearly full disk stops it growing long before
// the store itself is full: moving the log into the file and emptying it gives its room back.
bool StoreDatabase::makeRoom() {
    int logFrames = 0, moved = 0;
    const int code = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logFrames, &moved);
    return code == SQLITE_OK;
}

int StoreDatabase::writeEntries(const std::vector<const Entry*>& entries) {
    int code = exec("BEGIN IMMEDIATE");
    for (std::size_t i = 0; code == SQLITE_OK && i < entries.size(); ++i) {
        code = writeEntry(entries[i]->first, entries[i]->second);
    }
    if (code == SQLITE_OK) code = exec("COMMIT");
    if (code != SQLITE_OK) {
        lastProblem_ = problemText(db_, code);
        if (!sqlite3_get_autocommit(db_)) exec("ROLLBACK");
    }
    return code;
}

int StoreDatabase::writeEntry(const std::string& key, const StoredValue& value) {
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(upsert_, 2, value.typeName(), -1, SQLITE_STATIC);
    bindValue(upsert_, value);
    const int code = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

StoreDatabase::WriteResult StoreDatabase::failWrite(int code, const char* what) {
    if (isFilesFault(code)) return WriteResult::FileUnwritable;
    if (!failing_) {
        logWarning(kTag,
                   "flush failed at %s: %s; the changes are kept in memory and tried again at "
                   "each flush and when the store closes",
                   what, lastProblem_.c_str());
    }
    failing_ = true;
    return WriteResult::Failed;
}

// Damage, or a file that turned out read-only while its folder takes files; a full disk or an
// I/O error is the machine's and may pass.
bool StoreDatabase::isFilesFault(int code) const {
    const int primary = code & 0xff;
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) return true;
    return primary == SQLITE_READONLY && folderTakesFiles(path_);
}

}  // namespace engine
