// tests/common/blob_encoding_test.cpp: the six-bit BLOB encoding and its round trip.
#include "common/blob_encoding.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Each int is narrowed to one char, so values 0 to 255 become exactly those bytes. This covers 0
// and 0xFF, which a string literal would cut short or need escapes for.
std::string Bytes(std::initializer_list<int> values)
{
    std::string out;
    for (const int v : values)
        out += static_cast<char>(v);
    return out;
}

TEST(BlobEncodingTest, ThreeZeroBytesEncodeWithAPaddingGroup)
{
    // The output is (n / 3 + 1) groups of four characters, so three bytes give two groups (the
    // second is padding) and empty input still gives one padding group.
    EXPECT_EQ(EncodeBlob(Bytes({0, 0, 0})), "....zzzz");
    EXPECT_EQ(EncodeBlob(""), "zzzz");
}

TEST(BlobEncodingTest, SixBitValuesUseTheThreeCharacterRanges)
{
    // The three bytes whose group holds the four given six-bit values.
    const auto group = [](int v0, int v1, int v2, int v3) {
        // The four six-bit values are packed from the low bits up. For group(0, 11, 12, 37) the
        // bytes are 0 | 3 << 6 = 192, then 2 | 12 << 4 = 194, then 0 | 37 << 2 = 148.
        return Bytes(
            {v0 | ((v1 & 0x03) << 6), (v1 >> 2) | ((v2 & 0x0F) << 4), (v2 >> 4) | (v3 << 2)});
    };
    // Together the two groups map 0 to '.', 1 to '/', 10 and 11 to '8' and '9', 12 and 37 to 'A'
    // and 'Z', and 38 and 63 to 'a' and 'z'.
    EXPECT_EQ(EncodeBlob(group(0, 11, 12, 37)).substr(0, 4), ".9AZ");
    EXPECT_EQ(EncodeBlob(group(38, 63, 1, 10)).substr(0, 4), "az/8");
}

TEST(BlobEncodingTest, FourFullStopsDecodeToThreeZeroBytes)
{
    EXPECT_EQ(DecodeBlob("...."), Bytes({0, 0, 0}));
}

TEST(BlobEncodingTest, CharacterOutsideTheAlphabetFails)
{
    EXPECT_FALSE(DecodeBlob("..  ....").has_value());
    EXPECT_FALSE(DecodeBlob("...-").has_value());
    // The blank here sits in a trailing part too short to be a group, yet decoding still fails, so
    // every character is checked, not just full groups.
    EXPECT_FALSE(DecodeBlob("....z ").has_value());
}

TEST(BlobEncodingTest, ShortOrTrailingPartsAreIgnored)
{
    // Fewer than four characters decode to nothing, and a trailing part of two characters is
    // dropped, leaving only the three bytes of the full group.
    EXPECT_EQ(DecodeBlob("..."), std::string());
    EXPECT_EQ(DecodeBlob("....zz"), Bytes({0, 0, 0}));
}

/// Content followed by the 0xFF padding that EncodeBlob adds to its last group.
std::string Padded(std::string content)
{
    // 3 - size % 3 is 1 to 3 and never 0: four bytes get two 0xFF, three bytes get a whole group
    // of three. This matches the (n / 3 + 1) * 3 bytes the encoded length decodes to.
    return content.append(3 - content.size() % 3, '\xFF');
}

class BlobRoundTripTest : public testing::TestWithParam<std::size_t> {};

TEST_P(BlobRoundTripTest, ContentComesBackWithThePaddingOfItsLastGroup)
{
    // Seeding with the length makes each case's content the same on every run, and % 256 covers
    // every byte value.
    std::mt19937 random(static_cast<unsigned>(GetParam()));
    std::string content(GetParam(), '\0');
    for (char& c : content)
        c = static_cast<char>(random() % 256);
    const std::string text = EncodeBlob(content);
    // For example, 299 bytes give (99 + 1) * 4 = 400 characters and 300 bytes give 404.
    EXPECT_EQ(text.size(), (content.size() / 3 + 1) * 4);
    EXPECT_EQ(DecodeBlob(text), Padded(content));
}

INSTANTIATE_TEST_SUITE_P(Lengths, BlobRoundTripTest,
                         testing::Values(0, 1, 2, 3, 4, 5, 6, 7, 299, 300, 301, 6749));

TEST(BlobEncodingTest, ContentEndingInFfKeepsEveryByte)
{
    // The decoder returns the padding too, so content whose own last bytes are 0xFF must come back
    // whole with the padding after it; {0xFF, 0xFF, 0xFF} decodes to six 0xFF bytes.
    for (const std::string& content :
         {Bytes({1, 2, 0xFF}), Bytes({0xFF, 0xFF, 0xFF}), Bytes({1, 2, 3, 0xFF}),
          Bytes({1, 2, 3, 0xFF, 0xFF}), Bytes({0xFF, 7}), Bytes({0xFF})})
        EXPECT_EQ(DecodeBlob(EncodeBlob(content)), Padded(content));
}

} // namespace
