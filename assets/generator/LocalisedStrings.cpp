/*
 * Keeps the book's texts and lays them out by language index. message() finds a code's position in
 * codes() and takes that element of messages(), which looks up the key and lets byIndex() spread
 * its translations over the whole list. The tables are function-local statics, built on first use
 * and constant afterwards, so references to them stay valid for the rest of the run. Unknown keys
 * and codes are reported as std::runtime_error.
 */
#include "LocalisedStrings.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Keys are matched exactly, capitals included. A new message needs all eleven languages, but a gap
// shows only when that key is asked for, not when the table is built.
const std::map<std::string, LocalisedStrings::Translations>& table() {
    static const std::map<std::string, LocalisedStrings::Translations> messages = {
        // The home screen's title picture.
        {"Title",
         {{"ar", "حكاية ما قبل النوم للسنجاب الصغير"},
          {"de", "Die Gutenachtgeschichte vom kleinen Eichhörnchen"},
          {"en", "The Little Squirrel's Bedtime Story"},
          {"es", "El cuento para dormir de la ardillita"},
          {"fr", "L'histoire du soir du petit écureuil"},
          {"hi", "नन्ही गिलहरी की सोने से पहले की कहानी"},
          {"ja", "ちいさなリスの\nおやすみのおはなし"},
          {"ko", "꼬마 다람쥐의 잠자리 동화"},
          {"nl", "Het slaapverhaaltje van de kleine eekhoorn"},
          {"ru", "Сказка на ночь о маленьком бельчонке"},
          {"zh", "小松鼠的睡前故事"}}},
        {"Play",
         {{"ar", "تشغيل"},
          {"de", "Spielen"},
          {"en", "Play"},
          {"es", "Jugar"},
          {"fr", "Jouer"},
          {"hi", "चलाएँ"},
          {"ja", "プレイ"},
          {"ko", "시작"},
          {"nl", "Spelen"},
          {"ru", "Играть"},
          {"zh", "开始"}}},
        {"Music",
         {{"ar", "موسيقى"},
          {"de", "Musik"},
          {"en", "Music"},
          {"es", "Música"},
          {"fr", "Musique"},
          {"hi", "संगीत"},
          {"ja", "音楽"},
          {"ko", "음악"},
          {"nl", "Muziek"},
          {"ru", "Музыка"},
          {"zh", "音乐"}}},
        {"Sound",
         {{"ar", "صوت"},
          {"de", "Ton"},
          {"en", "Sound"},
          {"es", "Sonido"},
          {"fr", "Son"},
          {"hi", "ध्वनि"},
          {"ja", "音"},
          {"ko", "소리"},
          {"nl", "Geluid"},
          {"ru", "Звук"},
          {"zh", "声音"}}},
        {"Share",
         {{"ar", "مشاركة"},
          {"de", "Teilen"},
          {"en", "Share"},
          {"es", "Compartir"},
          {"fr", "Partager"},
          {"hi", "साझा करें"},
          {"ja", "シェア"},
          {"ko", "공유"},
          {"nl", "Delen"},
          {"ru", "Поделиться"},
          {"zh", "分享"}}},
        {"Language",
         {{"ar", "اللغة"},
          {"de", "Sprache"},
          {"en", "Language"},
          {"es", "Idioma"},
          {"fr", "Langue"},
          {"hi", "भाषा"},
          {"ja", "言語"},
          {"ko", "언어"},
          {"nl", "Taal"},
          {"ru", "Язык"},
          {"zh", "语言"}}},
        {"Close",
         {{"ar", "إغلاق"},
          {"de", "Schließen"},
          {"en", "Close"},
          {"es", "Cerrar"},
          {"fr", "Fermer"},
          {"hi", "बंद करें"},
          {"ja", "閉じる"},
          {"ko", "닫기"},
          {"nl", "Sluiten"},
          {"ru", "Закрыть"},
          {"zh", "关闭"}}},
    };
    return messages;
}

}  // namespace

// The position is the index, so inserting or moving a code shifts the texts after it: "de" is 10,
// "en" 13 and "zh" 54. A code missing here gets no place in the results, even if it has a
// translation.
const std::vector<std::string>& LocalisedStrings::codes() {
    static const std::vector<std::string> list = {"ad", "af", "ar", "be", "bg", "bn", "bs", "ca", "cs", "da", "de",
                                                  "el", "em", "en", "eo", "es", "et", "fa", "fi", "fr", "he", "hi",
                                                  "hr", "hu", "id", "it", "ja", "ka", "kn", "ko", "lt", "lv", "mk",
                                                  "mr", "nl", "no", "pa", "pl", "pt", "px", "ro", "ru", "sk", "sl",
                                                  "sq", "sr", "sv", "ta", "te", "th", "tr", "uk", "ur", "vi", "zh"};
    return list;
}

// Adding a language here means adding it to every message and to the names in ownName() as well,
// and it must also stand in codes(). "en" has to stay, because byIndex() relies on this list to
// guarantee the English fallback.
const std::vector<std::string>& LocalisedStrings::supported() {
    static const std::vector<std::string> list = {"ar", "de", "en", "es", "fr", "hi", "ja", "ko", "nl", "ru", "zh"};
    return list;
}

// Being in codes() is not enough: "da" has an index but no name here, so it throws.
const std::string& LocalisedStrings::ownName(const std::string& code) {
    static const Translations names = {
        {"ar", "العربية"},    {"de", "Deutsch"}, {"en", "English"}, {"es", "Español"},
        {"fr", "Français"},   {"hi", "हिन्दी"},   {"ja", "日本語"},  {"ko", "한국어"},
        {"nl", "Nederlands"}, {"ru", "Русский"}, {"zh", "中文"},
    };
    const auto found = names.find(code);
    if (found == names.end()) throw std::runtime_error("no name for the language \"" + code + "\"");
    return found->second;
}

std::vector<std::string> LocalisedStrings::byIndex(const std::string& key, const Translations& texts) {
    // Checking first means no partial result is ever built, and it makes the texts.at("en") below
    // certain to succeed. The key serves only to name the culprit in the error.
    for (const auto& code : supported())
        if (!texts.count(code)) throw std::runtime_error("\"" + key + "\" has no text in \"" + code + "\"");
    std::vector<std::string> result;
    for (const auto& code : codes()) {
        const auto text = texts.find(code);
        // A translation for a listed but unsupported language is used if present; otherwise that
        // index gets English. Without a Danish text, index 9 ("da") holds the same string as index
        // 13.
        result.push_back(text != texts.end() ? text->second : texts.at("en"));
    }
    return result;
}

std::vector<std::string> LocalisedStrings::messages(const std::string& key) {
    const auto found = table().find(key);
    if (found == table().end()) throw std::runtime_error("no translations for \"" + key + "\"");
    return byIndex(key, found->second);
}

// The code is checked before the key. The full list is built for one text, so a gap in any
// supported language throws even when the requested one is there. The result is returned by value
// because that list is a temporary.
std::string LocalisedStrings::message(const std::string& key, const std::string& code) {
    const auto at = std::find(codes().begin(), codes().end(), code);
    if (at == codes().end()) throw std::runtime_error("no language \"" + code + "\"");
    return messages(key)[std::size_t(at - codes().begin())];
}
