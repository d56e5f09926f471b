#define PCRE2_CODE_UNIT_WIDTH 8
#include "engine/text/Regex.h"

#include <pcre2.h>

#include <limits>

#include "engine/core/Log.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {
// Far above what a name, an address or a chat line needs (a few thousand steps), far below
// what would stall a frame: a runaway pattern on a long text gives up within milliseconds.
constexpr uint32_t MatchLimit = 1'000'000;
// Backtracking depth: a repeated group holds one frame per repetition, so this caps how long a
// run such a group may match in one piece.
constexpr uint32_t DepthLimit = 10'000;
constexpr uint32_t HeapLimitKiB = 16 * 1024;

constexpr uint32_t CompileOptions = PCRE2_UTF | PCRE2_UCP | PCRE2_DOLLAR_ENDONLY | PCRE2_NEVER_BACKSLASH_C;

std::string PcreMessage(int code) {
    PCRE2_UCHAR buffer[256];
    if (pcre2_get_error_message(code, buffer, sizeof buffer) < 0) return "error " + std::to_string(code);
    return reinterpret_cast<const char*>(buffer);
}

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The offset just past the character at `at` in well-formed text.
size_t NextCharacter(std::string_view s, size_t at) {
    ++at;
    while (at < s.size() && IsContinuationByte(s[at])) ++at;
    return at;
}

template <class T>
RegexResult<T> Failed(RegexStatus status) {
    return {status, T{}};
}
}  // namespace

struct Regex::Compiled {
    pcre2_code* code = nullptr;
    pcre2_match_context* context = nullptr;
    ~Compiled() {
        pcre2_match_context_free(context);
        pcre2_code_free(code);
    }
};

Regex::Regex(std::string_view pattern, RegexCase letterCase) {
    uint32_t options = CompileOptions;
    if (letterCase == RegexCase::Insensitive) options |= PCRE2_CASELESS;
    int code = 0;
    PCRE2_SIZE offset = 0;
    auto compiled = std::make_shared<Compiled>();
    compiled->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), options, &code,
                                   &offset, nullptr);
    if (!compiled->code) {
        _error = PcreMessage(code) + " at offset " + std::to_string(offset);
        Log::Error("Regex: bad pattern \"" + utf8::MakeValid(pattern) + "\": " + _error);
        return;
    }
    compiled->context = pcre2_match_context_create(nullptr);
    if (!compiled->context) {
        _error = "no memory for a match context";
        Log::Error("Regex: " + _error);
        return;
    }
    pcre2_set_match_limit(compiled->context, MatchLimit);
    pcre2_set_depth_limit(compiled->context, DepthLimit);
    pcre2_set_heap_limit(compiled->context, HeapLimitKiB);
    _compiled = std::move(compiled);
}

RegexResult<std::vector<RegexMatch>> Regex::Search(std::string_view subject, size_t start, size_t maxMatches,
                                                   uint32_t options) const {
    using Matches = std::vector<RegexMatch>;
    if (!_compiled) return Failed<Matches>(RegexStatus::BadPattern);
    // One check of our own, so PCRE2 need not re-check the whole text at every match of a scan.
    if (start > subject.size() || (start < subject.size() && IsContinuationByte(subject[start])) ||
        !utf8::IsValid(subject)) {
        Log::Warning("Regex: the text is not well-formed UTF-8 or the start is not a character boundary");
        return Failed<Matches>(RegexStatus::BadSubject);
    }
    std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> data(
        pcre2_match_data_create_from_pattern(_compiled->code, nullptr), &pcre2_match_data_free);
    if (!data) return Failed<Matches>(RegexStatus::LimitHit);

    const auto* text = reinterpret_cast<PCRE2_SPTR>(subject.data());
    Matches found;
    uint32_t retry = 0;  // after an empty match: look for a non-empty one at the same place
    while (found.size() < maxMatches && start <= subject.size()) {
        const int rc = pcre2_match(_compiled->code, text, subject.size(), start,
                                   options | retry | PCRE2_NO_UTF_CHECK, data.get(), _compiled->context);
        if (rc == PCRE2_ERROR_NOMATCH) {
            if (retry == 0 || start == subject.size()) break;
            start = NextCharacter(subject, start);
            retry = 0;
            continue;
        }
        if (rc < 0) {
            const bool limit = rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT || rc == PCRE2_ERROR_HEAPLIMIT ||
                               rc == PCRE2_ERROR_NOMEMORY;
            Log::Warning("Regex: " + PcreMessage(rc) + " in a text of " + std::to_string(subject.size()) + " bytes");
            return Failed<Matches>(limit ? RegexStatus::LimitHit : RegexStatus::BadSubject);
        }
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data.get());
        // \K in a lookahead could end a match before it starts; such a match has no text.
        if (ovector[1] < ovector[0]) break;
        found.push_back({ovector[0], ovector[1] - ovector[0]});
        retry = ovector[1] == ovector[0] ? (PCRE2_NOTEMPTY_ATSTART | PCRE2_ANCHORED) : 0;
        start = ovector[1];
    }
    return {RegexStatus::Ok, std::move(found)};
}

RegexResult<bool> Regex::IsMatch(std::string_view subject) const {
    auto r = Search(subject, 0, 1, 0);
    return {r.status, r.ok() && !r.value.empty()};
}

RegexResult<bool> Regex::IsFullMatch(std::string_view subject) const {
    auto r = Search(subject, 0, 1, PCRE2_ANCHORED | PCRE2_ENDANCHORED);
    return {r.status, r.ok() && !r.value.empty()};
}

RegexResult<std::optional<RegexMatch>> Regex::Find(std::string_view subject, size_t start) const {
    auto r = Search(subject, start, 1, 0);
    if (!r.ok()) return Failed<std::optional<RegexMatch>>(r.status);
    if (r.value.empty()) return {RegexStatus::Ok, std::nullopt};
    return {RegexStatus::Ok, r.value.front()};
}

RegexResult<std::vector<RegexMatch>> Regex::FindAll(std::string_view subject) const {
    return Search(subject, 0, std::numeric_limits<size_t>::max(), 0);
}

RegexResult<std::string> Regex::ReplaceAll(std::string_view subject,
                                           const std::function<std::string(std::string_view)>& replacement) const {
    auto r = FindAll(subject);
    if (!r.ok()) return Failed<std::string>(r.status);
    std::string out;
    out.reserve(subject.size());
    size_t copied = 0;
    for (const RegexMatch& m : r.value) {
        out.append(subject, copied, m.offset - copied);
        out += replacement(subject.substr(m.offset, m.length));
        copied = m.offset + m.length;
    }
    out.append(subject, copied);
    return {RegexStatus::Ok, std::move(out)};
}

RegexResult<std::string> Regex::ReplaceAll(std::string_view subject, std::string_view replacement) const {
    return ReplaceAll(subject, [replacement](std::string_view) { return std::string(replacement); });
}

}  // namespace engine
