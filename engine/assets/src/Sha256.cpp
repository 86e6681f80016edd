/*
 * Computes SHA-256 through OpenSSL's EVP calls, for bytes in memory or a file read in chunks. Both
 * helpers feed one hash object and take its hex text at the end, so a file gives the same digest
 * as its bytes hashed at once.
 */
#include "engine/assets/Sha256.h"

#include <openssl/evp.h>

#include <array>
#include <fstream>

namespace engine {

struct Sha256::Context {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    ~Context() { EVP_MD_CTX_free(ctx); }
};

Sha256::Sha256() : context_(std::make_unique<Context>()) {
    EVP_DigestInit_ex(context_->ctx, EVP_sha256(), nullptr);
}

Sha256::~Sha256() = default;

void Sha256::update(std::string_view bytes) {
    EVP_DigestUpdate(context_->ctx, bytes.data(), bytes.size());
}

std::string Sha256::hexDigest() {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    // This finishes the context: no update may follow, and a further hash needs a new object.
    EVP_DigestFinal_ex(context_->ctx, digest.data(), &length);
    static const char* digits = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: byte 0xaf gives "a", then "f".
        hex.push_back(digits[digest[i] >> 4]);
        hex.push_back(digits[digest[i] & 15]);
    }
    return hex;
}

std::string sha256Hex(std::string_view bytes) {
    Sha256 hash;
    hash.update(bytes);
    return hash.hexDigest();
}

std::optional<std::string> sha256OfFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    Sha256 hash;
    std::array<char, 64 * 1024> buffer{};
    while (in) {
        in.read(buffer.data(), buffer.size());
        // The last read usually comes up short and fails the stream, yet its bytes still count.
        if (in.gcount() > 0) {
            hash.update(std::string_view(buffer.data(), static_cast<size_t>(in.gcount())));
        }
    }
    // Reaching the end sets eof and fail but not bad, so an empty file still gets a digest.
    if (in.bad()) {
        return std::nullopt;
    }
    return hash.hexDigest();
}

} // namespace engine
