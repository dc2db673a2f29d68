#include "engine/store/StoreDatabase.h"

#include <sqlite3.h>

#include <filesystem>

#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr const char* kTag = "UserDefault";

// WAL keeps a commit to one append to the log; NORMAL syncs the log at checkpoints only, so a
// committed write outlives the app being killed without a disk sync per flush.
constexpr const char* kConfigureSql =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=NORMAL;";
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
        case StoredValue::Type::Float:
            return StoredValue(static_cast<float>(sqlite3_column_double(statement, 2)));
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
    return sqlite3_bind_text(statement, 3, text.data(), static_cast<int>(text.size()),
                             SQLITE_TRANSIENT);
}

bool isDamageOrForeignShape(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR;
}

}  // namespace

std::unique_ptr<StoreDatabase> StoreDatabase::open(const std::string& path,
                                                   std::vector<Row>& rows) {
    std::unique_ptr<StoreDatabase> opened;
    Outcome outcome = tryOpen(path, opened, rows);
    if (outcome == Outcome::Unusable && moveAside(path)) outcome = tryOpen(path, opened, rows);
    if (outcome != Outcome::Ready) {
        logWarning(kTag, "cannot use store file %s; settings are kept in memory only",
                   path.c_str());
    }
    return opened;
}

StoreDatabase::Outcome StoreDatabase::tryOpen(const std::string& path,
                                              std::unique_ptr<StoreDatabase>& opened,
                                              std::vector<Row>& rows) {
    sqlite3* db = nullptr;
    int code = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                               nullptr);
    std::unique_ptr<StoreDatabase> store(new StoreDatabase(db));
    if (code == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, 2000);
    }
    // Read and check before configuring: switching to WAL rewrites the file's header, and a
    // file we are about to move aside should stay as we found it.
    if (code == SQLITE_OK) code = store->checkIntegrity();
    if (code == SQLITE_OK) code = store->createTable();
    if (code == SQLITE_OK) code = store->loadRows(rows);
    if (code == SQLITE_OK) code = store->configure();
    if (code == SQLITE_OK) code = store->prepareStatements();
    if (code == SQLITE_OK) {
        opened = std::move(store);
        return Outcome::Ready;
    }
    logWarning(kTag, "store file %s: %s (%s)", path.c_str(), sqlite3_errstr(code),
               db ? sqlite3_errmsg(db) : "no connection");
    rows.clear();
    return isDamageOrForeignShape(code) ? Outcome::Unusable : Outcome::Failed;
}

bool StoreDatabase::moveAside(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    std::string aside;
    for (int n = 1;; ++n) {
        aside = path + ".corrupt-" + std::to_string(n);
        if (!fs::exists(aside, error) && !fs::exists(aside + "-wal", error)) break;
    }
    fs::rename(path, aside, error);
    if (error) {
        logWarning(kTag, "could not move unreadable store file %s to %s: %s", path.c_str(),
                   aside.c_str(), error.message().c_str());
        return false;
    }
    // The log and its index belong to the damaged file, not to the fresh one.
    if (fs::exists(path + "-wal", error)) fs::rename(path + "-wal", aside + "-wal", error);
    fs::remove(path + "-shm", error);
    logWarning(kTag, "store file %s was unreadable; moved it to %s and started empty",
               path.c_str(), aside.c_str());
    return true;
}

StoreDatabase::~StoreDatabase() {
    sqlite3_finalize(upsert_);
    sqlite3_close(db_);
}

int StoreDatabase::configure() { return exec(kConfigureSql); }

int StoreDatabase::checkIntegrity() {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &statement, nullptr);
    if (code == SQLITE_OK) code = sqlite3_step(statement);
    if (code == SQLITE_ROW) code = columnText(statement, 0) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
    sqlite3_finalize(statement);
    return code;
}

int StoreDatabase::createTable() { return exec(kCreateSql); }

int StoreDatabase::loadRows(std::vector<Row>& rows) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db_, kSelectSql, -1, &statement, nullptr);
    while (code == SQLITE_OK && (code = sqlite3_step(statement)) == SQLITE_ROW) {
        StoredValue::Type type;
        if (storedTypeOf(statement, type)) rows.emplace_back(columnText(statement, 0),
                                                             valueOfRow(statement, type));
        code = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

int StoreDatabase::prepareStatements() {
    return sqlite3_prepare_v3(db_, kUpsertSql, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
}

int StoreDatabase::exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

bool StoreDatabase::write(const std::vector<const Entry*>& entries) {
    if (exec("BEGIN IMMEDIATE") != SQLITE_OK) return rollBack("begin");
    for (const Entry* entry : entries) {
        if (!writeEntry(*entry)) return rollBack("write");
    }
    if (exec("COMMIT") != SQLITE_OK) return rollBack("commit");
    return true;
}

bool StoreDatabase::writeEntry(const Entry& entry) {
    const auto& [key, value] = entry;
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(upsert_, 2, value.typeName(), -1, SQLITE_STATIC);
    bindValue(upsert_, value);
    const int code = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    return code == SQLITE_DONE;
}

bool StoreDatabase::rollBack(const char* what) {
    logWarning(kTag, "flush failed at %s: %s", what, sqlite3_errmsg(db_));
    if (!sqlite3_get_autocommit(db_)) exec("ROLLBACK");
    return false;
}

}  // namespace engine
