#include "game/multiplayer/ProhibitedWords.h"

namespace ProhibitedWords {

// Stems are matched inside words, so each one is chosen not to sit inside a common harmless
// word of either language (no "манда" for "команда", no "cock" for "cockpit").
const std::array<const char*, kCount>& Stems() {
    static constexpr std::array<const char*, kCount> kStems = {
        // Obscenities and insults.
        "хуй", "хуе", "хуё", "хуя", "пизд", "пезд", "ебат", "ебан", "ебал", "ебну", "ёбан", "еблан", "ебло",
        "бляд", "блят", "сука", "суки", "сучк", "мудак", "мудил", "пидор", "пидар", "педик", "гандон", "гондон",
        "залуп", "шлюх", "шалав", "дроч", "жопа", "говн", "засран", "долбоё", "долбое", "дебил", "ублюд",
        "чмошн", "уебок", "уёбок", "выбляд", "мразь", "мрази", "гнида", "даун", "курва", "падла", "отсос",
        // Sexual terms.
        "секс", "порн", "минет", "оргия", "трахн", "трахат", "вагин", "пенис",
        // Drugs.
        "наркот", "героин", "кокаин", "амфетам", "гашиш", "марихуан",
        // Suicide and self-harm.
        "суицид", "самоубий",
        // Latin: obscenities and insults.
        "fuck", "fuk", "shit", "bitch", "cunt", "dick", "pussy", "whore", "slut", "bastard", "asshole", "nigger",
        "nigga", "faggot", "retard", "wanker", "twat",
        // Sexual terms.
        "porn", "penis", "vagina", "blowjob", "dildo", "cumshot", "hentai", "jizz", "boobs",
        // Drugs.
        "cocain", "heroin", "marijuan", "mdma",
        // Suicide and self-harm.
        "suicide", "killyours", "selfharm",
    };
    return kStems;
}

}  // namespace ProhibitedWords
