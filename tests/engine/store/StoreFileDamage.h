#pragma once
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sqlite3.h>
#include <string>
#include <vector>

#include "support/FileBytes.h"

// Ways a closed store file is made unable to take a write while its rows still read.
namespace store_damage {

using test_files::readAll;
using test_files::writeAll;

inline int keyIndexRootPage(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    int root = 0;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db,
                           "SELECT rootpage FROM sqlite_master"
                           " WHERE name = 'sqlite_autoindex_user_default_1'",
                           -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        root = sqlite3_column_int(statement, 0);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return root;
}

// Points each named key's entry in the key index at a row that does not exist. The quick check
// does not compare an index with its table, so the file opens and reads; the first write to one
// of these keys fails with "database disk image is malformed". Returns how many were changed.
// With `renamed` (as long as the key, sorting between the same neighbours) the entry also
// takes that key, which no row has: only a write of that key meets the damage.
inline int pointKeyIndexPastItsRows(const std::string& path, const std::vector<std::string>& keys,
                                    const std::string& renamed = "") {
    const int root = keyIndexRootPage(path);
    std::string bytes = readAll(path);
    if (root < 2 || bytes.size() < 100) return 0;
    const std::size_t pageSize =
        (static_cast<unsigned char>(bytes[16]) << 8 | static_cast<unsigned char>(bytes[17])) == 1
            ? 65536
            : (static_cast<unsigned char>(bytes[16]) << 8 | static_cast<unsigned char>(bytes[17]));
    const std::size_t begin = static_cast<std::size_t>(root - 1) * pageSize;
    if (bytes.size() < begin + pageSize) return 0;
    int changed = 0;
    for (const std::string& key : keys) {
        // An index record: header (length, key's serial type, rowid's), key text, rowid.
        const std::size_t at = bytes.find(key, begin);
        if (at == std::string::npos || at + key.size() > begin + pageSize || at < begin + 3) continue;
        char& rowidType = bytes[at - 1];
        if (rowidType == 9) {
            rowidType = 8;  // rowid 1 becomes rowid 0, which no row has
        } else if (rowidType == 1 && at + key.size() < begin + pageSize) {
            bytes[at + key.size()] = 0x7f;  // a one-byte rowid becomes 127
        } else {
            continue;
        }
        if (renamed.size() == key.size()) bytes.replace(at, key.size(), renamed);
        ++changed;
    }
    writeAll(path, bytes);
    return changed;
}

// Header byte 18 is the write format: above 2 SQLite still reads the file but will not write it.
inline void markNewerWriteFormat(const std::string& path) {
    std::string bytes = readAll(path);
    if (bytes.size() < 100) return;
    bytes[18] = 3;
    writeAll(path, bytes);
}

}  // namespace store_damage
