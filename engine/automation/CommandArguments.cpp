// Reading automation words: white-space splitting, bounded numbers, UTF-8 repair.
#include "engine/automation/CommandArguments.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

namespace engine {
namespace {

// The constructor splits a line into words once and keeps the line itself as well, because Rest
// returns text with its inner spacing, which the words have lost. Real and Integer each take one
// word by index, check that it exists, that it parses to its last character and that it lies
// within the bounds, and return the value or a sentence with the reason. Words quoted in those
// sentences pass through Echo, which uses SequenceLength to tell valid characters from bytes to
// replace. The readers are const, so they can be called in any order.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// Bounds as people write them: 10 rather than 10.000000.
std::string Format(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

// Length of the valid UTF-8 sequence at the start of `s`, or 0 when it is not one
// (stray continuation bytes, overlong forms, surrogates, values past U+10FFFF).
std::size_t SequenceLength(std::string_view s) {
    // A plain char may be signed, which would make bytes from 0x80 up negative and break the
    // comparisons below. Byte 0 is read at once, so `s` must not be empty.
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = b(0);
    if (lead < 0x80) return 1;
    std::size_t n = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // the allowed range of the second byte
    // Only the second byte's range varies with the lead: E0 80 80 would be an overlong form, so
    // after E0 it starts at A0, and ED A0 would begin a surrogate, so after ED it ends at 9F.
    if (lead >= 0xC2 && lead <= 0xDF) n = 2;
    else if (lead == 0xE0) n = 3, lo = 0xA0;
    else if (lead >= 0xE1 && lead <= 0xEC) n = 3;
    else if (lead == 0xED) n = 3, hi = 0x9F;
    else if (lead >= 0xEE && lead <= 0xEF) n = 3;
    else if (lead == 0xF0) n = 4, lo = 0x90;
    else if (lead >= 0xF1 && lead <= 0xF3) n = 4;
    else if (lead == 0xF4) n = 4, hi = 0x8F;
    else return 0;
    // The size test comes first, so a sequence cut off by the end of the text returns 0 without
    // reading past it.
    if (s.size() < n || b(1) < lo || b(1) > hi) return 0;
    for (std::size_t i = 2; i < n; ++i)
        if (b(i) < 0x80 || b(i) > 0xBF) return 0;
    return n;
}

}  // namespace

CommandArguments::CommandArguments(std::string_view line) : line_(line) {
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsSpace(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !IsSpace(line[i])) ++i;
        // Trailing white space leaves start at the end of the line, and this test keeps it from
        // adding an empty word.
        if (i > start) words_.emplace_back(line.substr(start, i - start));
    }
}

std::vector<std::string> CommandArguments::After(std::size_t skip) const {
    if (skip >= words_.size()) return {};
    return {words_.begin() + static_cast<std::ptrdiff_t>(skip), words_.end()};
}

std::string CommandArguments::Rest(std::size_t skip) const {
    std::size_t i = 0;
    // Skips words by the constructor's own rule, so the count agrees with words_. Rest(1) of "load
    // my file.txt " gives "my file.txt".
    for (std::size_t w = 0; w < skip; ++w) {
        while (i < line_.size() && IsSpace(line_[i])) ++i;
        while (i < line_.size() && !IsSpace(line_[i])) ++i;
    }
    while (i < line_.size() && IsSpace(line_[i])) ++i;
    std::size_t end = line_.size();
    while (end > i && IsSpace(line_[end - 1])) --end;
    return line_.substr(i, end - i);
}

Expected<double> CommandArguments::Real(std::size_t i, std::string_view what, double lo, double hi) const {
    if (i >= words_.size()) return Fail("missing " + std::string(what));
    const std::string& word = words_[i];
    const std::string range = std::string(what) + " must be from " + Format(lo) + " to " + Format(hi);
    const char* first = word.data() + (word.size() > 1 && word[0] == '+' ? 1 : 0);  // from_chars takes no '+'
    double v = 0.0;
    const auto [end, ec] = std::from_chars(first, word.data() + word.size(), v);
    // A value too large for a double is out of range, not malformed.
    if (ec == std::errc::result_out_of_range) return Fail(range + ", not " + Echo(word));
    // Parsing stops at the first character that does not fit, so "10x" leaves end at the x and is
    // refused.
    if (ec != std::errc() || end != word.data() + word.size())
        return Fail(std::string(what) + " must be a number, not " + Echo(word));
    // from_chars accepts "inf" and "nan", and a NaN would pass the bounds test below because both
    // comparisons are false.
    if (!std::isfinite(v)) return Fail(std::string(what) + " must be a finite number, not " + Echo(word));
    if (v < lo || v > hi) return Fail(range + ", not " + Echo(word));
    return v;
}

Expected<long long> CommandArguments::Integer(std::size_t i, std::string_view what, long long lo, long long hi) const {
    if (i >= words_.size()) return Fail("missing " + std::string(what));
    const std::string& word = words_[i];
    const std::string range = std::string(what) + " must be from " + std::to_string(lo) + " to " + std::to_string(hi);
    const char* first = word.data() + (word.size() > 1 && word[0] == '+' ? 1 : 0);
    long long v = 0;
    const auto [end, ec] = std::from_chars(first, word.data() + word.size(), v);
    if (ec == std::errc::result_out_of_range) return Fail(range + ", not " + Echo(word));
    // "1.5" and "1e3" both stop after the 1 and are refused here rather than read as 1.
    if (ec != std::errc() || end != word.data() + word.size())
        return Fail(std::string(what) + " must be a whole number, not " + Echo(word));
    if (v < lo || v > hi) return Fail(range + ", not " + Echo(word));
    return v;
}

std::string CommandArguments::Echo(std::string_view text, std::size_t limit) {
    static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(std::min(text.size(), limit) + 16);
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t n = SequenceLength(text.substr(i));
        const std::string_view piece = n ? text.substr(i, n) : kReplacement;
        // The limit counts output bytes, and a replacement takes three. With a limit of 200, 100
        // bad bytes are cut after 66 replacements (198 bytes), though the input was shorter than
        // the limit.
        if (out.size() + piece.size() > limit) break;
        out += piece;
        // A bad byte is skipped alone, so a valid character right after it survives.
        i += n ? n : 1;
    }
    if (i < text.size()) out += "\xE2\x80\xA6 (" + std::to_string(text.size()) + " bytes)";
    return out;
}

}  // namespace engine
