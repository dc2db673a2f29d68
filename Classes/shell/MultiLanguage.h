#pragma once
// The book's languages: the choice made at launch and the localised strings of
// "MultiLanguage.plist" (held in towerPositions: message key -> texts by language index).
#include <optional>
#include <string>

inline constexpr const char* kMultiLanguageFile = "MultiLanguage.plist";

// One of the eleven languages the book is made in: 2 ar, 10 de, 13 en, 15 es, 19 fr,
// 21 hi, 26 ja, 29 ko, 34 nl, 41 ru, 54 zh.
bool isSupportedLanguage(int languageIndex);

// The index the reader picked in the language popup, if any. A stored number that is no
// language index (0..54) is ignored with a log line, so LanguageID never indexes past a table.
std::optional<int> storedLanguageChoice();

// The launch's choice: the stored choice as it is, else the device language when the book
// is made in it, else English.
int launchLanguageID();

// The message for `key` in the current language (which it recomputes into LanguageID).
// An absent key, or a key with no text at that index, gives "" and a log line.
std::string QelMultiLanguageString(const std::string& key);
