/*
 * Supplies interface messages as lists with one text per language code. codes() fixes the order,
 * and messages() walks that list, taking each text from the translation table or making a
 * placeholder where the table has none. A text's position is therefore the only link between it
 * and its language, and both lists must be read with the same index.
 */
#include "LocalisedStrings.h"

#include <map>

namespace {

// Per key: code → text, for ar de en es fr hi ja ko nl ru zh.
using Translations = std::map<std::string, std::string>;

// Built once on the first call. The order of keys and languages in here has no effect on the
// output, which follows codes(); a translation whose code is missing from that list would never be
// returned.
const std::map<std::string, Translations>& table() {
    static const std::map<std::string, Translations> messages = {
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

// The position in this list is the language's index: "ar" is 2, "de" is 10 and "en" is 13.
// Inserting or removing a code shifts the index of every later one, and with it the place of their
// texts in each message list.
const std::vector<std::string>& LocalisedStrings::codes() {
    static const std::vector<std::string> list = {"ad", "af", "ar", "be", "bg", "bn", "bs", "ca", "cs", "da", "de",
                                                  "el", "em", "en", "eo", "es", "et", "fa", "fi", "fr", "he", "hi",
                                                  "hr", "hu", "id", "it", "ja", "ka", "kn", "ko", "lt", "lv", "mk",
                                                  "mr", "nl", "no", "pa", "pl", "pt", "px", "ro", "ru", "sk", "sl",
                                                  "sq", "sr", "sv", "ta", "te", "th", "tr", "uk", "ur", "vi", "zh"};
    return list;
}

// An unknown key gives nullopt, while a known key without a translation for some language still
// gives a full list. For "Play" the entry at index 0 becomes "Play [ad]" and the one at index 10
// is "Spielen". The key must match exactly, including its capital letter.
std::optional<std::vector<std::string>> LocalisedStrings::messages(const std::string& key) {
    const auto found = table().find(key);
    if (found == table().end()) return std::nullopt;
    std::vector<std::string> result;
    for (const auto& code : codes()) {
        const auto text = found->second.find(code);
        // Pushes a text in either case, so the result keeps the same length and order as codes().
        result.push_back(text != found->second.end() ? text->second : key + " [" + code + "]");
    }
    return result;
}
