// MD5 through OpenSSL's EVP interface.
#include "engine/core/Md5.h"

#include <openssl/evp.h>

#include "engine/core/Assert.h"

namespace engine {

// One OpenSSL context, started by the constructor, takes every Update and is finished by Hex, so
// all bytes must go in before the single Hex call; Of and OfStream run that sequence on a local
// object.
struct Md5::Context {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx{EVP_MD_CTX_new(), &EVP_MD_CTX_free};
};

Md5::Md5() : context_(std::make_unique<Context>()) {
    SR_ASSERT(context_->ctx && EVP_DigestInit_ex(context_->ctx.get(), EVP_md5(), nullptr) == 1,
              "OpenSSL cannot start an MD5 digest");
}

Md5::~Md5() = default;

void Md5::Update(const void* data, std::size_t size) {
    if (size > 0) EVP_DigestUpdate(context_->ctx.get(), data, size);
}

std::string Md5::Hex() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(context_->ctx.get(), digest, &length);
    static const char* digits = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * length);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: 0x3f gives 3, then 15, hence "3f".
        hex += digits[digest[i] >> 4];
        hex += digits[digest[i] & 15];
    }
    return hex;
}

std::string Md5::Of(std::string_view bytes) {
    Md5 md5;
    md5.Update(bytes);
    return md5.Hex();
}

Expected<std::string> Md5::OfStream(std::istream& stream, std::uintmax_t* bytes) {
    Md5 md5;
    std::uintmax_t count = 0;
    char block[1 << 16];
    while (stream) {
        stream.read(block, sizeof block);
        // The last block is usually short and ends the loop, but its bytes still count.
        const auto got = static_cast<std::size_t>(stream.gcount());
        md5.Update(block, got);
        count += got;
    }
    // Reaching the end sets only eofbit and failbit; on badbit the caller's count stays unwritten.
    if (stream.bad()) return Fail("the stream cannot be read");
    if (bytes) *bytes = count;
    return md5.Hex();
}

}  // namespace engine
