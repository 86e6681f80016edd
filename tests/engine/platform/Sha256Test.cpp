/*
 * Checks SHA-256 by three routes against the same expected digests: a whole string, the same bytes
 * fed in pieces, and a file on disk, where an unreadable file gives an empty optional.
 */
#include "engine/platform/Sha256.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

namespace {

struct KnownDigest {
    const char* name;
    // A std::string and not a C string, so a NUL inside counts: std::string("a\0b", 3) holds three
    // bytes.
    std::string bytes;
    const char* hex;
};

void PrintTo(const KnownDigest& c, std::ostream* os) {
    *os << c.name;
}

// The published test vectors (the 56-byte one pads into two blocks) and bytes with a NUL.
const KnownDigest kKnown[] = {
    {"empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    {"abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {"twoBlocks", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
     "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    {"withNul", std::string("a\0b", 3), "59b271ae1bbcb1d31d41929817f4b16fb439eb4f31520b5ad1d5ce98920a7138"},
};

class Sha256Known : public ::testing::TestWithParam<KnownDigest> {};

TEST_P(Sha256Known, WholeAndPiecewiseAndFileGiveThePublishedDigest) {
    const auto& c = GetParam();
    EXPECT_EQ(engine::sha256Hex(c.bytes), c.hex);

    engine::Sha256 piecewise;
    // substr clamps the last piece: 56 bytes make eleven pieces of 5 and one of 1. The empty case
    // skips the loop, so hexDigest must also work with no update before it.
    for (std::size_t i = 0; i < c.bytes.size(); i += 5) {
        piecewise.update(std::string_view(c.bytes).substr(i, 5));
    }
    EXPECT_EQ(piecewise.hexDigest(), c.hex);

    testsupport::TempFolder folder("sha256");
    const auto file = folder / "bytes.bin";
    std::ofstream(file, std::ios::binary) << c.bytes;
    EXPECT_EQ(engine::sha256OfFile(file), std::optional<std::string>(c.hex));
}

INSTANTIATE_TEST_SUITE_P(Vectors, Sha256Known, ::testing::ValuesIn(kKnown),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Sha256, AFileThatCannotBeReadHasNoDigest) {
    testsupport::TempFolder folder("sha256");
    EXPECT_FALSE(engine::sha256OfFile(folder / "missing.bin"));
}

} // namespace
