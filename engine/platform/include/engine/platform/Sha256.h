#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Incremental SHA-256 (our own, the same on every platform) giving the lower-case hex digest that content
/// pack catalogs store. A plain owned value; one thread at a time per instance.
class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    /// Adds bytes to the hash; the view is read at once and not kept.
    void update(std::string_view bytes);
    /// The 64 hex digits of everything added; call once, the hash is finished by it.
    std::string hexDigest();

private:
    struct Context;
    std::unique_ptr<Context> context_;
};

/// The lower-case hex SHA-256 of `bytes`. Any thread.
std::string sha256Hex(std::string_view bytes);

/// Hash of a whole file read in chunks; none when it cannot be read. Any thread.
std::optional<std::string> sha256OfFile(const std::filesystem::path& file);

} // namespace engine
