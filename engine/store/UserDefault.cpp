/*
 * Keeps typed settings in memory and carries changes to a database file on flush. Setters go
 * through store(), which updates values_ and records the key in unflushed_; getters read values_
 * through find(). flush() checks that the file at the path is still the opened one, then writes
 * the recorded keys. isOpen_ tells an open store from a closed one, and an open store with a null
 * database_ lives in memory only.
 */
#include "engine/store/UserDefault.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/store/StoreDatabase.h"

namespace engine {
namespace {
constexpr const char* kTag = "UserDefault";
}  // namespace

// Constructor and destructor are defined here because the header only forward-declares
// StoreDatabase, and the unique_ptr member needs the complete type to destroy it.
UserDefault::UserDefault() = default;
UserDefault::~UserDefault() = default;

// Never destroyed: the book may ask for the store from anywhere until the process ends, and
// every write it cares about has been flushed by then.
UserDefault& UserDefault::shared() {
    static UserDefault* instance = new UserDefault();
    return *instance;
}

UserDefault* UserDefault::getInstance() {
    UserDefault& store = shared();
    if (!store.isOpen_) store.openInMemory();
    return &store;
}

UserDefault* UserDefault::open(const std::string& databaseFile) {
    UserDefault& store = shared();
    // Must come before openFile(): it flushes the old file's changes and empties the maps, so
    // settings of one file do not mix with the next one's.
    store.closeStore();
    store.openFile(databaseFile);
    return &store;
}

void UserDefault::close() { shared().closeStore(); }

void UserDefault::openFile(const std::string& file) {
    std::vector<StoreDatabase::Row> rows;
    database_ = StoreDatabase::open(file, rows);
    // Stays empty when the open gave no database; isOpen_ still becomes true, so the store carries
    // on in memory.
    databaseFile_ = database_ ? file : std::string();
    for (auto& [key, value] : rows) values_.insert_or_assign(std::move(key), std::move(value));
    isOpen_ = true;
}

void UserDefault::openInMemory() {
    logWarning(kTag, "no store file was opened; settings are kept in memory only");
    isOpen_ = true;
}

void UserDefault::closeStore() {
    if (!isOpen_) return;
    flush();
    // Keys still recorded after the flush are ones a failed write left behind. They are counted,
    // and lastProblem() is read, before the reset below drops the database.
    if (database_ && !unflushed_.empty()) {
        logWarning(kTag, "store file %s could not take %zu changes before it closed (%s); they are lost",
                   databaseFile_.c_str(), unflushed_.size(), database_->lastProblem().c_str());
    }
    database_.reset();
    databaseFile_.clear();
    values_.clear();
    unflushed_.clear();
    isOpen_ = false;
}

const StoredValue* UserDefault::find(const char* key) const {
    if (!key) return nullptr;
    // The transparent hash and equality let the lookup take a string_view, so a read builds no
    // std::string.
    const auto found = values_.find(std::string_view(key));
    return found == values_.end() ? nullptr : &found->second;
}

bool UserDefault::getBoolForKey(const char* key, bool defaultValue) {
    const StoredValue* value = find(key);
    return value ? value->asBool(defaultValue) : defaultValue;
}

int UserDefault::getIntegerForKey(const char* key, int defaultValue) {
    const StoredValue* value = find(key);
    return value ? value->asInt(defaultValue) : defaultValue;
}

float UserDefault::getFloatForKey(const char* key, float defaultValue) {
    const StoredValue* value = find(key);
    return value ? value->asFloat(defaultValue) : defaultValue;
}

std::string UserDefault::getStringForKey(const char* key, const std::string& defaultValue) {
    const StoredValue* value = find(key);
    return value ? value->asString() : defaultValue;
}

void UserDefault::setBoolForKey(const char* key, bool value) { store(key, StoredValue(value)); }

void UserDefault::setIntegerForKey(const char* key, int value) { store(key, StoredValue(value)); }

void UserDefault::setFloatForKey(const char* key, float value) { store(key, StoredValue(value)); }

void UserDefault::setStringForKey(const char* key, const std::string& value) { store(key, StoredValue(value)); }

void UserDefault::store(const char* key, StoredValue value) {
    if (!key) return;
    if (!isOpen_) openInMemory();
    const auto [entry, inserted] = values_.insert_or_assign(key, std::move(value));
    // A key set ten times between flushes is recorded once and written with its last value.
    // Without a writable file nothing is recorded, so the set does not grow and the close reports
    // no lost changes.
    if (database_ && !database_->readOnly()) unflushed_.emplace(key);
    // Reads from the map entry because value has been moved from; an observer that reads the store
    // already sees the new value.
    if (observer_) observer_(entry->first, entry->second.typeName(), entry->second.asString());
}

void UserDefault::flush() {
    if (!database_) return;
    switch (database_->checkFile()) {
        case StoreDatabase::FileIdentity::Same: break;
        // Following the file can leave database_ null or refill unflushed_, so both are tested
        // again after the switch.
        case StoreDatabase::FileIdentity::Replaced: followReplacedFile(false); break;
        case StoreDatabase::FileIdentity::Removed: followReplacedFile(true); break;
    }
    if (!database_ || unflushed_.empty()) return;
    std::vector<const StoreDatabase::Entry*> entries;
    entries.reserve(unflushed_.size());
    // The lookup cannot miss: store() and followReplacedFile() record only keys that are in
    // values_, and keys leave the map only when closeStore() clears everything.
    for (const std::string& key : unflushed_) entries.push_back(&*values_.find(key));
    // Copied before the write, because a successful one clears unflushed_ while the flush observer
    // still needs the names. A failed write empties this copy, which keeps the observer from being
    // called.
    std::vector<std::string> written(unflushed_.begin(), unflushed_.end());
    switch (database_->write(entries)) {
        case StoreDatabase::WriteResult::Written: unflushed_.clear(); break;
        // Kept, so the next flush tries these keys again.
        case StoreDatabase::WriteResult::Failed: written.clear(); break;
        case StoreDatabase::WriteResult::FileUnwritable: replaceUnwritableFile(); break;
    }
    if (flushObserver_ && !written.empty()) flushObserver_(written);
}

// Every value in memory goes to the new file: what was read from the old one and what was set
// since.
void UserDefault::replaceUnwritableFile() {
    // Copied out first, since the next line destroys the object that holds the text.
    const std::string problem = database_->lastProblem();
    database_.reset();
    std::vector<const StoreDatabase::Entry*> entries;
    entries.reserve(values_.size());
    for (const auto& entry : values_) entries.push_back(&entry);
    database_ = StoreDatabase::replace(databaseFile_, entries, problem);
    if (!database_) databaseFile_.clear();
    // Right in both outcomes: replace() was handed all of values_, or there is no file left to
    // write to.
    unflushed_.clear();
}

// The settings this process holds win over the other file's, which keeps the keys only it has.
void UserDefault::followReplacedFile(bool removed) {
    logWarning(kTag, "store file %s was %s while the program ran; the program's %zu settings are written into %s",
               databaseFile_.c_str(), removed ? "removed" : "replaced by another", values_.size(),
               removed ? "a new file there" : "the file now there");
    std::vector<StoreDatabase::Row> rows;
    database_ = StoreDatabase::reopen(std::move(database_), rows);
    // try_emplace leaves a key that is already held alone: with volume 3 in memory and 5 in the
    // file, 3 stays, and a key only the file has is added.
    for (auto& [key, value] : rows) values_.try_emplace(std::move(key), std::move(value));
    unflushed_.clear();
    if (!database_) {
        databaseFile_.clear();
        return;
    }
    if (database_->readOnly()) return;
    // Only marks the keys; the flush() that called this writes them straight afterwards.
    for (const auto& entry : values_) unflushed_.insert(entry.first);
}

// An empty function turns the reports off, as store() tests the observer before calling it.
void UserDefault::setWriteObserver(WriteObserver observer) { observer_ = std::move(observer); }

void UserDefault::setFlushObserver(FlushObserver observer) { flushObserver_ = std::move(observer); }

const std::string& UserDefault::databaseFile() const { return databaseFile_; }

}  // namespace engine
