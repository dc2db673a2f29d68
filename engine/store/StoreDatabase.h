#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/store/StoredValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The SQLite file behind the key-value store: one table of (key, type, value).
// Keys and values only ever reach SQLite as bound parameters.
class StoreDatabase {
public:
    using Row = std::pair<std::string, StoredValue>;
    // A row as the store's cache holds it.
    using Entry = std::pair<const std::string, StoredValue>;

    // Opens the file (creating it) and reads every row into `rows`. A file that is damaged, is
    // not a database, or holds a table of our name in another shape is renamed aside to
    // "<file>.corrupt-<n>" (the first n not taken) and replaced by an empty store.
    // Returns null, with a log line, when no file can be used at all.
    static std::unique_ptr<StoreDatabase> open(const std::string& path, std::vector<Row>& rows);

    ~StoreDatabase();
    StoreDatabase(const StoreDatabase&) = delete;
    StoreDatabase& operator=(const StoreDatabase&) = delete;

    // Writes the rows in one transaction; once this returns true they are durable.
    bool write(const std::vector<const Entry*>& entries);

private:
    enum class Outcome { Ready, Unusable, Failed };

    explicit StoreDatabase(sqlite3* db) : db_(db) {}
    static Outcome tryOpen(const std::string& path, std::unique_ptr<StoreDatabase>& opened,
                           std::vector<Row>& rows);
    static bool moveAside(const std::string& path);

    int configure();
    int checkIntegrity();
    int createTable();
    int loadRows(std::vector<Row>& rows);
    int prepareStatements();
    int exec(const char* sql);
    bool writeEntry(const Entry& entry);
    bool rollBack(const char* what);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

}  // namespace engine
