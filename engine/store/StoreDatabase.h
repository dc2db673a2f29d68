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

    enum class WriteResult {
        Written,
        // Nothing was written, for a reason that may pass (a full disk); try again later.
        Failed,
        // The file itself refuses writes (damaged, or a format we may only read): replace it.
        FileUnwritable,
    };

    // Opens the file (creating it) and reads every row it can into `rows`.
    // - A file that is damaged, is not a database, holds a table of our name in another shape,
    //   or can only be read (a newer file format) while its folder can be written is renamed
    //   aside to "<file>.corrupt-<n>" (the first n not taken); a new store takes its place with
    //   every row that could still be read.
    // - A file that cannot be opened for writing for a reason not its own (a folder that cannot
    //   be written, a full disk) is opened read-only: its rows are read and the returned store
    //   never writes (readOnly()).
    // Returns null, with a log line, when no file can be used at all; `rows` then holds what
    // could be read, for the caller to keep in memory.
    static std::unique_ptr<StoreDatabase> open(const std::string& path, std::vector<Row>& rows);

    // Sets aside the file at `path`, which refused a write for `problem`, and makes a new store
    // there holding `entries`. The caller must have closed its connection to the file first.
    // Returns null, with a log line, when that fails.
    static std::unique_ptr<StoreDatabase> replace(const std::string& path, const std::vector<const Entry*>& entries,
                                                  const std::string& problem);

    // Whether the file at the store's path is still the one this store opened: a backup restored
    // over it or a second process may have replaced it (or removed it), and writes through the
    // open connection would then go into a file nobody reads again.
    enum class FileIdentity { Same, Replaced, Removed };
    FileIdentity checkFile() const;
    // Closes `old`, whose file is no longer at its path, and opens the file now there (as open()
    // does). The write-ahead log and its index at the path are old's when they are the ones it
    // wrote: they go, or the file now there would have old's pages replayed into it.
    static std::unique_ptr<StoreDatabase> reopen(std::unique_ptr<StoreDatabase> old, std::vector<Row>& rows);

    ~StoreDatabase();
    StoreDatabase(const StoreDatabase&) = delete;
    StoreDatabase& operator=(const StoreDatabase&) = delete;

    // Writes the rows in one transaction; once this returns Written they are durable.
    // A run of transient failures is logged once, at its first failure.
    WriteResult write(const std::vector<const Entry*>& entries);
    // Why the last write failed, as SQLite put it.
    const std::string& lastProblem() const { return lastProblem_; }
    bool readOnly() const { return readOnly_; }

private:
    enum class Outcome { Ready, ReadOnly, Damaged, Failed };
    struct Attempt {
        Outcome outcome = Outcome::Failed;
        std::unique_ptr<StoreDatabase> store;
        std::string problem;
    };

    StoreDatabase(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}
    static Attempt tryOpen(const std::string& path, std::vector<Row>& rows, bool writable);
    static std::unique_ptr<StoreDatabase> openReadOnly(const std::string& path, std::vector<Row>& rows,
                                                       const std::string& why);
    static std::string moveAside(const std::string& path);

    Outcome prepare(std::vector<Row>& rows, bool writable);
    int configure();
    int checkIntegrity();
    int createTable();
    int loadRows(std::vector<Row>& rows);
    int prepareStatements();
    int exec(const char* sql);
    int writeEntries(const std::vector<const Entry*>& entries);
    int writeEntry(const std::string& key, const StoredValue& value);
    int probeWrites(const std::vector<Row>& rows);
    bool makeRoom();
    WriteResult failWrite(int code, const char* what);
    bool isFilesFault(int code) const;
    void noteIdentity();
    void noteLogIdentity();

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::string path_;
    bool readOnly_ = false;
    bool failing_ = false;
    // The opened file's device and inode, as the file system tells files apart.
    unsigned long long device_ = 0;
    unsigned long long inode_ = 0;
    unsigned long long logDevice_ = 0;
    unsigned long long logInode_ = 0;
    std::string lastProblem_;
};

}  // namespace engine
