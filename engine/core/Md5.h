// Md5: the one MD5 digest of the code base (OpenSSL's EVP interface), as 32 lower-case
// hexadecimal digits: the game's pack checks, the catalogue's versions and the table
// tooling's class ids all name bytes by it, and stored files hold its digests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Expected.h"

namespace engine {

class Md5 {
public:
    Md5();
    ~Md5();
    Md5(const Md5&) = delete;
    Md5& operator=(const Md5&) = delete;

    void Update(const void* data, std::size_t size);
    void Update(std::string_view bytes) { Update(bytes.data(), bytes.size()); }
    // The digest of everything given so far; the object is spent afterwards.
    std::string Hex();

    // The digest of a text's bytes.
    static std::string Of(std::string_view bytes);
    // The digest of what is left in a stream, read in blocks; `bytes`, when given, gets the
    // count read. Fails when the stream breaks (not at its end).
    static Expected<std::string> OfStream(std::istream& stream, std::uintmax_t* bytes = nullptr);

private:
    struct Context;
    std::unique_ptr<Context> context_;
};

}  // namespace engine
