#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/store/StoredValue.h"

namespace engine {

class StoreDatabase;

// The process's persistent key-value store: typed values in one SQLite file.
//
// Reads: every row is loaded when the file is opened and kept in memory, so a get never touches
// the disk. An absent key reads as the caller's default. A key keeps the type it was last written
// with; reading it as another type converts as StoredValue.h describes (for example an int read
// as a string gives its decimal text, a float read as an int is truncated, a string read as a
// number gives its leading number or else the default).
//
// Writes: a set changes memory only; flush() writes every key set since the last flush in one
// transaction and returns after it is committed. close() flushes too.
//
// Settings that belong together are set together and flushed once: one transaction, so a kill
// leaves all of them or none.
//
// What survives: the file uses a write-ahead log with synchronous=NORMAL. A page being built
// caches several skeletons, each with a flushed write; a disk sync per flush made that costly
// (about 13 ms a page when each skeleton took six), so the log is synced at checkpoints instead,
// every 8 pages of log.
// - App killed (crash, SIGKILL, the system reclaiming it): every write whose flush() has returned
//   survives, because the committed transaction is already in the log file, which the kernel
//   keeps; the next open replays it.
// - Power cut or kernel crash: the store comes back consistent, but the transactions committed
//   since the last checkpoint (at most 8 pages of log) may be lost.
// A write not yet flushed is lost in both cases. The cost is one write() per flush.
//
// A damaged or foreign file (the open runs SQLite's full integrity check, which also compares
// the key index with the rows), or one that turns out unable to take a write (a newer file
// format SQLite only reads), is renamed aside and a new file
// takes every setting that could still be read. A full disk is not the file's fault: a write
// that finds no room moves the log into the file, empties it and tries once more; what still
// fails stays in memory and goes out with the first flush (or the close) that has room. A run of
// failing flushes is logged once; changes the close could not write are logged as lost. In a folder that cannot
// be written the file is read and changes are kept in memory only. When no file can be used at
// all the store lives in memory for the rest of the process.
//
// A file replaced or removed while the program runs (a backup restored over it, a second
// process): each flush first checks that the file at the path is still the one opened. When it
// is not, the store opens the file now there (or makes a new one; a damaged one is set aside as
// at the launch), keeps the settings it alone holds, and writes every setting it held into it,
// so nothing it held is lost.
//
// Each case is logged once with the tag "UserDefault". Not thread-safe: use it from the main
// thread.
class UserDefault {
public:
    // Called on every set, for the runner's trace: type is "bool", "int", "float" or "string";
    // valueText is the value as JSON would write it (true/false, 12, 0.92, or the raw string).
    using WriteObserver = std::function<void(const std::string& key, const char* type, const std::string& valueText)>;
    // Called after a flush has handed keys to the file, with those keys: a host whose files
    // live in memory (a web page's) copies them to lasting storage there.
    using FlushObserver = std::function<void(const std::vector<std::string>& keys)>;

    // The process's store; opens an in-memory store (and logs it) while no file is open.
    static UserDefault* getInstance();
    // Closes the current store and opens this file, creating it. The returned instance is the
    // same object getInstance() returns, so pointers to it stay valid.
    static UserDefault* open(const std::string& databaseFile);
    // Flushes and closes; the next getInstance() opens an in-memory store.
    static void close();

    bool getBoolForKey(const char* key, bool defaultValue = false);
    int getIntegerForKey(const char* key, int defaultValue = 0);
    float getFloatForKey(const char* key, float defaultValue = 0.0f);
    std::string getStringForKey(const char* key, const std::string& defaultValue = "");

    void setBoolForKey(const char* key, bool value);
    void setIntegerForKey(const char* key, int value);
    void setFloatForKey(const char* key, float value);
    void setStringForKey(const char* key, const std::string& value);

    void flush();
    // The value of `key` as stored, with its type; null for an absent key.
    const StoredValue* storedValue(const std::string& key) const { return find(key.c_str()); }

    // Kept across open() and close(): it belongs to the process, not to a file.
    void setWriteObserver(WriteObserver observer);
    void setFlushObserver(FlushObserver observer);
    // The file in use (read only, in a folder that cannot be written); empty while the store
    // lives in memory.
    const std::string& databaseFile() const;

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    UserDefault();
    ~UserDefault();
    static UserDefault& shared();

    void openFile(const std::string& file);
    void openInMemory();
    void closeStore();
    void replaceUnwritableFile();
    void followReplacedFile(bool removed);
    const StoredValue* find(const char* key) const;
    void store(const char* key, StoredValue value);

    bool isOpen_ = false;
    std::string databaseFile_;
    std::unique_ptr<StoreDatabase> database_;
    std::unordered_map<std::string, StoredValue, KeyHash, std::equal_to<>> values_;
    std::unordered_set<std::string, KeyHash, std::equal_to<>> unflushed_;
    WriteObserver observer_;
    FlushObserver flushObserver_;
};

}  // namespace engine
