// Text forms of the argument types the bus and the tables carry.
#include "game/framework/ObjectText.h"

#include <charconv>
#include <cstdint>

namespace {

// Converts a type-erased value to text by trying one exact type after another, with floating-point
// numbers formatted by a shared helper.
template <class T>
std::string Shortest(T v) {
    char buf[64];
    // Without a precision, to_chars writes the fewest digits that read back to the same value:
    // 0.5f gives "0.5", 2.0 gives "2".
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

}  // namespace

std::string ObjectText(const std::any& value) {
    if (!value.has_value()) return {};
    if (auto* s = std::any_cast<std::string>(&value)) return *s;
    if (auto* c = std::any_cast<const char*>(&value)) return *c ? *c : "";
    if (auto* i = std::any_cast<int>(&value)) return std::to_string(*i);
    if (auto* l = std::any_cast<long long>(&value)) return std::to_string(*l);
    if (auto* l = std::any_cast<long>(&value)) return std::to_string(*l);
    if (auto* u = std::any_cast<unsigned>(&value)) return std::to_string(*u);
    // Promoted to int, so 65 gives "65" and not "A".
    if (auto* u8 = std::any_cast<std::uint8_t>(&value)) return std::to_string(*u8);
    if (auto* f = std::any_cast<float>(&value)) return Shortest(*f);
    if (auto* d = std::any_cast<double>(&value)) return Shortest(*d);
    if (auto* b = std::any_cast<bool>(&value)) return *b ? "True" : "False";
    if (auto* ch = std::any_cast<char>(&value)) return std::string(1, *ch);
    // An unlisted type yields its implementation-defined type name.
    return value.type().name();
}
