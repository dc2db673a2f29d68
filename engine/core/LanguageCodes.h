#pragma once
#include <string>

namespace engine {

// The book's language index space: 55 two-letter codes, in this order.
inline constexpr int kLanguageCount = 55;
inline constexpr int kEnglishLanguageIndex = 13;
extern const char* const kLanguageCodes[kLanguageCount];

// Index of the code (exact, case-sensitive match), or English when none matches.
int languageIndexForCode(const std::string& code);

}  // namespace engine
