#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Why a regex call gave no answer. Nothing here throws.
enum class RegexStatus {
    Ok,
    BadPattern,  // the pattern did not compile; every call on it answers this
    BadSubject,  // the text is not well-formed UTF-8
    LimitHit,    // the match, depth or heap limit ran out before an answer was found
};

template <class T>
struct RegexResult {
    RegexStatus status = RegexStatus::Ok;
    T value{};  // the default value whenever status is not Ok
    bool ok() const { return status == RegexStatus::Ok; }
};

// A match as byte offsets into the subject; both fall on character boundaries.
struct RegexMatch {
    size_t offset = 0;
    size_t length = 0;
    bool operator==(const RegexMatch&) const = default;
};

enum class RegexCase { Sensitive, Insensitive };

// The project's one regular-expression type: PCRE2 with UTF and Unicode properties, so \w, \s,
// \d and caseless matching know Cyrillic. Compiled once at construction and immutable after, so
// a copy shares the compiled form. "$" matches only at the very end (not before a final line
// break), which is what a whole-text check of a name or address wants.
//
// Every match runs under fixed match, depth and heap limits: a pattern that backtracks without
// end, or a long text, ends in LimitHit instead of hanging the frame or exhausting memory.
// Failures are logged without the subject, since a subject may be a password.
class Regex {
public:
    explicit Regex(std::string_view pattern, RegexCase letterCase = RegexCase::Sensitive);

    bool IsValid() const { return _compiled != nullptr; }
    // The compiler's message and the offset it points at; empty for a valid pattern.
    const std::string& Error() const { return _error; }

    // A match anywhere in the text.
    RegexResult<bool> IsMatch(std::string_view subject) const;
    // The pattern matches the whole text.
    RegexResult<bool> IsFullMatch(std::string_view subject) const;
    // The first match starting at or after byte `start` (a character boundary).
    RegexResult<std::optional<RegexMatch>> Find(std::string_view subject, size_t start = 0) const;
    // Every match, left to right, none overlapping; an empty match never repeats at one place.
    RegexResult<std::vector<RegexMatch>> FindAll(std::string_view subject) const;
    // Every match replaced by what `replacement` returns for the matched text.
    RegexResult<std::string> ReplaceAll(std::string_view subject,
                                        const std::function<std::string(std::string_view)>& replacement) const;
    // Every match replaced by `replacement` as it stands (no group references).
    RegexResult<std::string> ReplaceAll(std::string_view subject, std::string_view replacement) const;

private:
    struct Compiled;

    // Up to maxMatches matches from byte `start` on, with PCRE2 match options `options`.
    RegexResult<std::vector<RegexMatch>> Search(std::string_view subject, size_t start, size_t maxMatches,
                                                uint32_t options) const;

    std::shared_ptr<const Compiled> _compiled;
    std::string _error;
};

}  // namespace engine
