// MD5 through OpenSSL's EVP interface, read in blocks so big pictures need no big buffer.
#include "tools/pipeline/FileDigest.h"

#include <openssl/evp.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace tools {
namespace {

// Both digests run through one short-lived hashing context: its constructor starts MD5, Update
// feeds it bytes in order, and Hex closes it and spells the result as text. Hex must come last and
// once, since finalising ends the computation. For a file, size and hash grow in the same loop, so
// they describe the same bytes.
struct Md5Context {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx{EVP_MD_CTX_new(), &EVP_MD_CTX_free};
    Md5Context() { EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr); }
    void Update(const void* data, std::size_t size) { EVP_DigestUpdate(ctx.get(), data, size); }
    std::string Hex() {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        EVP_DigestFinal_ex(ctx.get(), digest, &length);
        static const char* digits = "0123456789abcdef";
        std::string hex;
        for (unsigned int i = 0; i < length; ++i) {
            // High half first: the byte 0x0a gives "0a", keeping its leading zero.
            hex += digits[digest[i] >> 4];
            hex += digits[digest[i] & 15];
        }
        return hex;
    }
};

}  // namespace

engine::Expected<FileDigest> FileDigest::Of(const std::filesystem::path& file) {
    std::unique_ptr<std::FILE, decltype(&std::fclose)> f(std::fopen(file.c_str(), "rb"), &std::fclose);
    if (!f) return engine::Fail("cannot read " + file.string() + ": " + std::strerror(errno));
    Md5Context md5;
    FileDigest out;
    char block[1 << 16];
    std::size_t got;
    while ((got = std::fread(block, 1, sizeof block, f.get())) > 0) {
        md5.Update(block, got);
        out.size += got;
    }
    // fread returns 0 at the end and on an error alike; without this check a partly read file
    // would pass as complete.
    if (std::ferror(f.get())) return engine::Fail("cannot read " + file.string() + ": " + std::strerror(errno));
    out.md5 = md5.Hex();
    return out;
}

std::string FileDigest::Md5(std::string_view bytes) {
    Md5Context md5;
    md5.Update(bytes.data(), bytes.size());
    return md5.Hex();
}

}  // namespace tools
