// CommandArguments: the words of one automation command line and their checked reading.
// Numbers must be finite and within the bounds the command documents, integers must be
// written as whole numbers, and any input quoted back in an answer goes through Echo so
// that the answer stays valid UTF-8 and short. No JSON here: AutomationServer writes it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Expected.h"

namespace engine {

class CommandArguments {
public:
    // Input quoted back in an answer is cut to this many bytes.
    static constexpr std::size_t kEchoLimit = 200;

    // Splits the line into words at white space.
    explicit CommandArguments(std::string_view line);

    std::size_t size() const { return words_.size(); }
    bool empty() const { return words_.empty(); }
    const std::string& operator[](std::size_t i) const { return words_[i]; }
    const std::vector<std::string>& words() const { return words_; }
    // The words after the first `skip` ones.
    std::vector<std::string> After(std::size_t skip) const;
    // The rest of the line after the first `skip` words, trimmed (paths may hold spaces).
    std::string Rest(std::size_t skip) const;

    // Word i as a finite number from lo to hi; the reason names `what`, the bounds and the
    // word ("frame time must be from 0 to 10, not 1e30").
    Expected<double> Real(std::size_t i, std::string_view what, double lo, double hi) const;
    // Word i as a whole number (digits, an optional sign) from lo to hi.
    Expected<long long> Integer(std::size_t i, std::string_view what, long long lo, long long hi) const;

    // The text made fit to quote: each byte that is not part of valid UTF-8 becomes
    // U+FFFD, and text longer than `limit` bytes is cut at a character boundary and ends
    // with "… (N bytes)".
    static std::string Echo(std::string_view text, std::size_t limit = kEchoLimit);

private:
    std::string line_;
    std::vector<std::string> words_;
};

}  // namespace engine
