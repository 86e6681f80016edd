#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine::detail {

/// Incremental SHA-256 over OpenSSL's EVP; gives lower-case hex. One thread at a time.
class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void update(std::string_view bytes);
    std::string hexDigest();

private:
    struct Context;
    std::unique_ptr<Context> context_;
};

std::string sha256Hex(std::string_view bytes);

/// Hash of a whole file read in chunks; none when it cannot be read.
std::optional<std::string> sha256OfFile(const std::filesystem::path& file);

} // namespace engine::detail
