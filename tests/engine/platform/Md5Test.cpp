/*
 * Hashes known byte strings with engine::md5Digest and compares each digest, turned into
 * lower-case hex by hexOf, with the expected text.
 */
#include "engine/platform/Md5.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string hexOf(const std::array<unsigned char, 16>& digest) {
    static const char* digits = "0123456789abcdef";
    std::string hex;
    for (const unsigned char byte : digest) {
        // The high half goes first, so byte 0xd4 becomes "d4": 0xd4 >> 4 is 13, digit d, and 0xd4
        // & 15 is 4.
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}

struct KnownMd5 {
    std::string bytes;
    const char* hex;
};

// RFC 1321's test suite, plus lengths around the 56- and 64-byte padding edges.
TEST(Md5, GivesThePublishedDigests) {
    // At 55 bytes the marker byte and the 8-byte length just fill one block, 55 + 1 + 8 = 64; at
    // 56 the padding spills into a second.
    const KnownMd5 known[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {std::string(55, 'x'), "04364420e25c512fd958a70738aa8f72"},
        {std::string(56, 'x'), "668a72d5ba17f08e62dabcafad6db14b"},
        {std::string(64, 'x'), "c1bb4f81d892b2d57947682aeb252456"},
    };
    for (const auto& c : known) {
        EXPECT_EQ(hexOf(engine::md5Digest(c.bytes)), c.hex) << c.bytes.size() << " bytes";
    }
}

} // namespace
