// The checked-in pictures' file formats, field by field: what an image reader accepts silently.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using TBytes = std::vector<std::uint8_t>;

// A file that cannot be opened gives an empty vector rather than an error. The callers notice it
// through their size assertion, or through the range check in Le, which throws.
TBytes ReadResource(const std::string& name) {
    std::ifstream in(std::string(MOSARO_SOURCE_DIR) + "/resources/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads an unsigned little-endian number of one to four bytes, taking the highest byte first and
// shifting it up as the lower ones follow. The bytes 12 0B 00 00 (hex) give 0x0B12, which is 2834.
// A field that runs past the end of the bytes throws from at() and fails the test.
std::uint32_t Le(const TBytes& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | bytes.at(at + i);
    return value;
}

// One expected header field: Size bytes at Offset, counted from the start of the file, must read
// as Value.
struct TField {
    std::size_t Offset;
    int Size;
    std::uint32_t Value;
};

// Mismatches are expectations, not assertions, so one run reports every wrong field of a picture.
void ExpectFields(const TBytes& bytes, const std::vector<TField>& fields, const std::string& name) {
    for (const TField& field : fields)
        EXPECT_EQ(Le(bytes, field.Offset, field.Size), field.Value)
            << name << " at offset " << field.Offset;
}

// The 16 colours of the VGA palette in their usual order, as blue, green, red.
const std::array<std::array<int, 3>, 16> VgaBgr{{{0, 0, 0},
                                                 {0, 0, 128},
                                                 {0, 128, 0},
                                                 {0, 128, 128},
                                                 {128, 0, 0},
                                                 {128, 0, 128},
                                                 {128, 128, 0},
                                                 {192, 192, 192},
                                                 {128, 128, 128},
                                                 {0, 0, 255},
                                                 {0, 255, 0},
                                                 {0, 255, 255},
                                                 {255, 0, 0},
                                                 {255, 0, 255},
                                                 {255, 255, 0},
                                                 {255, 255, 255}}};

// Palette entries take four bytes each: blue, green, red and a reserved byte that must be zero.
// With the palette at 54, entry 9 starts at 54 + 36 = 90 and must read 0, 0, 255, bright red.
void ExpectVgaPalette(const TBytes& bytes, std::size_t at, const std::string& name) {
    for (std::size_t i = 0; i < VgaBgr.size(); ++i) {
        const std::array<int, 3> entry{bytes.at(at + 4 * i), bytes.at(at + 4 * i + 1),
                                       bytes.at(at + 4 * i + 2)};
        EXPECT_EQ(entry, VgaBgr[i]) << name << " palette entry " << i;
        EXPECT_EQ(bytes.at(at + 4 * i + 3), 0) << name << " palette entry " << i;
    }
}

// The 1x picture and its @2x partner share a format; only the dimensions double.
struct TScale {
    const char* Suffix;
    // A factor on the edge length, so the pixel data grows by its square: a tile's 3072 bytes
    // become 12288 at @2x.
    std::uint32_t Side;
};
constexpr std::array<TScale, 2> Scales{{{"", 1}, {"@2x", 2}}};

TEST(TilePictures, TwentyFourBitBitmapsAt72DpiBottomUp) {
    for (const TScale& scale : Scales) {
        const std::uint32_t side = 32 * scale.Side;
        const std::uint32_t pixels = side * side * 3; // rows of 96 or 192 bytes need no padding
        // Pixel data starts at 54, after the 14-byte file header and the 40-byte info header. The
        // height at 22 is positive, which in a bitmap means rows stored bottom up; 2834 pixels per
        // metre is 72 dpi.
        const std::vector<TField> fields = {
            {2, 4, 54 + pixels}, {6, 4, 0},     {10, 4, 54}, {14, 4, 40}, {18, 4, side},
            {22, 4, side},       {26, 2, 1},    {28, 2, 24}, {30, 4, 0},  {34, 4, pixels},
            {38, 4, 2834},       {42, 4, 2834}, {46, 4, 0},  {50, 4, 0}};
        for (int digit = 1; digit <= 8; ++digit) {
            const std::string name = "tiles/" + std::to_string(digit) + scale.Suffix + ".bmp";
            const TBytes bytes = ReadResource(name);
            // Must stop the test on a mismatch: the indexing below is unchecked and would read
            // outside an empty or short file.
            ASSERT_EQ(bytes.size(), 54u + pixels) << name;
            EXPECT_EQ(bytes[0], 'B');
            EXPECT_EQ(bytes[1], 'M');
            ExpectFields(bytes, fields, name);
        }
    }
}

TEST(AnimationFrames, FourBitBitmapsWithTheVgaPalette) {
    for (const TScale& scale : Scales) {
        const std::uint32_t side = 48 * scale.Side;
        // Two pixels share a byte: 48 x 48 / 2 = 1152 bytes, or 4608 at @2x.
        const std::uint32_t pixels = side * side / 2; // rows of 24 or 48 bytes need no padding
        // The 64-byte palette lies between the headers and the pixels, so they start at 118.
        const std::uint32_t offset = 14 + 40 + 16 * 4;
        const std::vector<TField> fields = {
            {2, 4, offset + pixels}, {10, 4, offset}, {14, 4, 40}, {18, 4, side},
            {22, 4, side},           {26, 2, 1},      {28, 2, 4},  {30, 4, 0},
            {34, 4, pixels}};
        for (int frame = 1; frame <= 8; ++frame) {
            const std::string name = "ani/ANI" + std::to_string(frame) + scale.Suffix + ".bmp";
            const TBytes bytes = ReadResource(name);
            ASSERT_EQ(bytes.size(), offset + pixels) << name;
            EXPECT_EQ(bytes[0], 'B');
            EXPECT_EQ(bytes[1], 'M');
            ExpectFields(bytes, fields, name);
            // The count of colours used may be zero, which at four bits a pixel means all 16, so
            // both values describe the same palette.
            const std::uint32_t used = Le(bytes, 46, 4);
            EXPECT_TRUE(used == 0 || used == 16) << name;
            ExpectVgaPalette(bytes, 54, name);
        }
    }
}

TEST(ApplicationIcon, OneSixteenColourImageWithAnOpaqueMask) {
    const TBytes ico = ReadResource("icons/mosaro.ico");
    // Directory: reserved, type icon, one entry of 32 x 32, 16 colours, 1 plane, 4 bits.
    const std::vector<TField> directory = {{0, 2, 0},  {2, 2, 1},  {4, 2, 1},
                                           {6, 1, 32}, {7, 1, 32}, {8, 1, 16},
                                           {10, 2, 1}, {12, 2, 4}, {18, 4, 22}};
    // The image starts at 22, after a 6-byte directory header and a single 16-byte entry.
    ExpectFields(ico, directory, "mosaro.ico");
    // Header, palette, 32 rows of 16 bytes of colour, 32 rows of 4 bytes of mask.
    EXPECT_EQ(Le(ico, 14, 4), 40u + 64u + 512u + 128u);
    // 22 + 744 = 766 bytes, so nothing may follow the image.
    EXPECT_EQ(ico.size(), 22u + Le(ico, 14, 4));
    // The image's height counts the colour rows and the mask rows together.
    const std::vector<TField> header = {{22, 4, 40}, {26, 4, 32}, {30, 4, 64}, {36, 2, 4}};
    ExpectFields(ico, header, "mosaro.ico");
    ExpectVgaPalette(ico, 22 + 40, "mosaro.ico");
    const std::size_t maskAt = 22 + 40 + 64 + 512;
    // Keeps the iterator below inside the file, since the failed expectations above do not end the
    // test.
    ASSERT_LE(maskAt, ico.size());
    // A clear mask bit lets the pixel's colour show, so 128 zero bytes mean no transparent pixel.
    // An empty range would pass too; the size check above rules that out.
    EXPECT_TRUE(std::all_of(ico.begin() + maskAt, ico.end(), [](auto b) { return b == 0; }))
        << "every pixel opaque";
}

} // namespace
