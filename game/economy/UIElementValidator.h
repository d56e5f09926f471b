#pragma once
#include <string>
#include <string_view>

// Reversible scrambler of the configuration texts kept scrambled in the deployment settings
// (the back end's access key, the rewarded-advert unit id). Position-driven XOR with the
// 7-byte table "ciphers.scrambleTable"; it hides the texts from a casual look, nothing more.
class UIElementValidator {
public:
    // Scrambled text (Base64) back to plain. Empty gives empty; anything that fails, such as
    // text that is not Base64, comes back unchanged.
    static std::string NormalizeTextAlignment(std::string_view input);
    // Plain text to its scrambled Base64 form; used by the settings tool, never by the game.
    static std::string PrepareValidationToken(std::string_view rawData);

private:
    static void Mix(std::string& bytes, const std::string& table);
};
