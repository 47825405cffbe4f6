// The checked-in tile pictures, animation frames and icon: formats, colours and drawings.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

using TBytes = std::vector<std::uint8_t>;

struct TRgb {
    int R = 0;
    int G = 0;
    int B = 0;
    // The defaulted comparison orders by R, then G, then B and brings equality with it.
    // std::set<TRgb> and std::includes below depend on that order, so reordering the fields
    // changes how sets are sorted.
    auto operator<=>(const TRgb&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so a failed comparison prints a colour as
// (0, 128, 0) instead of raw bytes.
void PrintTo(const TRgb& c, std::ostream* out) {
    *out << '(' << c.R << ", " << c.G << ", " << c.B << ')';
}

constexpr TRgb Black{0, 0, 0};
constexpr TRgb DarkGreen{0, 128, 0};
constexpr TRgb Olive{128, 128, 0};
constexpr TRgb Grey{128, 128, 128};
constexpr TRgb Blue{0, 0, 255};
constexpr TRgb Cyan{0, 255, 255};
constexpr TRgb White{255, 255, 255};

// The order matters as well as the contents: the frame test compares palette entry i with Vga[i].
const std::array<TRgb, 16> Vga{{{0, 0, 0},
                                {128, 0, 0},
                                {0, 128, 0},
                                {128, 128, 0},
                                {0, 0, 128},
                                {128, 0, 128},
                                {0, 128, 128},
                                {192, 192, 192},
                                {128, 128, 128},
                                {255, 0, 0},
                                {0, 255, 0},
                                {255, 255, 0},
                                {0, 0, 255},
                                {255, 0, 255},
                                {0, 255, 255},
                                {255, 255, 255}}};

struct TImage {
    int Width = 0;
    int Height = 0;
    std::vector<TRgb> Pixels; // top row first
    // No bounds check, so x and y must lie inside the picture. In a tile 32 wide, (0, 31) is index
    // 31 * 32 + 0 = 992.
    TRgb At(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
    std::set<TRgb> Colours() const { return {Pixels.begin(), Pixels.end()}; }
    bool operator==(const TImage&) const = default;
};

// A file that can't be opened gives an empty vector rather than an error here; the callers' size
// checks or the first bytes.at() then report it.
TBytes ReadResource(const std::string& name) {
    std::ifstream in(std::string(MOSARO_SOURCE_DIR) + "/resources/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Little-endian read of size bytes, at most four, working from the last byte down so that the
// first ends up lowest. Bytes 36 0C 00 00 (hex) give 0x0C36 = 3126. Reading past the end throws
// through at().
std::uint32_t Le(const TBytes& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | bytes.at(at + i);
    return value;
}

// The big-endian counterpart of Le, for PNG lengths, sizes and CRCs and for the checksum that ends
// a zlib stream.
std::uint32_t Be32(const TBytes& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value = value << 8 | bytes.at(at + i);
    return value;
}

// Reads the pixels of a device-independent bitmap at 24 or 4 bits (4 bits: palette after the
// 40-byte header); rows bottom-up, each padded to four bytes.
TImage DecodeDib(const TBytes& bytes, std::size_t dibAt, std::size_t pixelsAt, int height) {
    // The width comes from the header but the height from the caller, because an icon's header
    // counts the mask rows too: it says 64 for a picture of 32 rows.
    TImage image{static_cast<int>(Le(bytes, dibAt + 4, 4)), height, {}};
    const int bits = static_cast<int>(Le(bytes, dibAt + 14, 2));
    // Rounds the row's bits up to whole 32-bit words, then converts to bytes; the division has to
    // come before the multiplication. 32 pixels at 24 bits are 768 bits, so 96 bytes; 48 pixels at
    // 4 bits are 192 bits, so 24 bytes.
    const std::size_t stride = (image.Width * bits + 31) / 32 * 4;
    for (int y = 0; y < height; ++y) {
        // Picture row 0 is the last one stored, so walking y upwards here appends the pixels top
        // row first, as TImage::At expects.
        const std::size_t row = pixelsAt + (height - 1 - y) * stride;
        for (int x = 0; x < image.Width; ++x) {
            if (bits == 24) {
                const std::size_t at = row + 3 * x;
                // The file stores blue, green, red, hence the reversed offsets.
                image.Pixels.push_back({bytes.at(at + 2), bytes.at(at + 1), bytes.at(at)});
                continue;
            }
            // Two pixels share a byte, the left one (even x) in the high four bits.
            const int index = (bytes.at(row + x / 2) >> (x % 2 == 0 ? 4 : 0)) & 0xF;
            // Palette entries take four bytes each: blue, green, red and one that is ignored.
            const std::size_t entry = dibAt + 40 + 4 * index;
            image.Pixels.push_back({bytes.at(entry + 2), bytes.at(entry + 1), bytes.at(entry)});
        }
    }
    return image;
}

TImage DecodeBmpFile(const TBytes& bytes) {
    // The bitmap header follows the 14-byte file header. Offset 10 holds where the pixels start,
    // and offset 22 is the height field, 8 bytes into the bitmap header.
    return DecodeDib(bytes, 14, Le(bytes, 10, 4), static_cast<int>(Le(bytes, 22, 4)));
}

struct TField {
    std::size_t Offset;
    int Size;
    std::uint32_t Value;
};

// Uses non-fatal checks, so one run lists each field that differs, with its offset.
void ExpectFields(const TBytes& bytes, const std::vector<TField>& fields, const std::string& name) {
    for (const TField& field : fields)
        EXPECT_EQ(Le(bytes, field.Offset, field.Size), field.Value)
            << name << " at offset " << field.Offset;
}

std::string TileName(int digit) {
    return "tiles/" + std::to_string(digit) + ".bmp";
}
std::string FrameName(int frame) {
    return "ani/ANI" + std::to_string(frame) + ".bmp";
}

TEST(TilePictures, FileAndInfoHeaders) {
    // File header, then the 40-byte information header of the 3112-byte bitmap.
    const std::vector<TField> fields = {{2, 4, 3126}, {6, 4, 0},     {10, 4, 54},   {14, 4, 40},
                                        {18, 4, 32},  {22, 4, 32},   {26, 2, 1},    {28, 2, 24},
                                        {30, 4, 0},   {34, 4, 3072}, {38, 4, 2834}, {42, 4, 2834},
                                        {46, 4, 0},   {50, 4, 0}};
    for (int digit = 1; digit <= 8; ++digit) {
        const TBytes bytes = ReadResource(TileName(digit));
        // Fatal, because the unchecked bytes[0] and bytes[1] below need the file to have contents.
        ASSERT_EQ(bytes.size(), 14u + 3112u) << TileName(digit);
        EXPECT_EQ(bytes[0], 'B');
        EXPECT_EQ(bytes[1], 'M');
        ExpectFields(bytes, fields, TileName(digit));
    }
}

TEST(TilePictures, FourColoursAndWhiteLowerLeft) {
    // Compared for equality, so a tile fails for lacking one of the four colours as well as for
    // having a fifth.
    const std::set<TRgb> expected{White, DarkGreen, Cyan, Grey};
    for (int digit = 1; digit <= 8; ++digit) {
        const TImage tile = DecodeBmpFile(ReadResource(TileName(digit)));
        EXPECT_EQ(tile.Colours(), expected) << TileName(digit);
        // The button makes this colour transparent.
        EXPECT_EQ(tile.At(0, 31), White) << TileName(digit);
    }
}

struct TInk {
    // The box starts inside out, so the first matching pixel sets all four sides through min and
    // max. 99 lies beyond any coordinate of these 32-pixel pictures.
    int Left = 99, Top = 99, Right = -1, Bottom = -1;
    double SumX = 0, SumY = 0;
    int Count = 0;
};

TInk Measure(const TImage& tile, TRgb colour) {
    TInk ink;
    for (int y = 0; y < tile.Height; ++y) {
        for (int x = 0; x < tile.Width; ++x) {
            if (tile.At(x, y) != colour)
                continue;
            // The right-hand side is built in full from the old values before it is assigned, so
            // the fields don't disturb each other.
            ink = {std::min(ink.Left, x),  std::min(ink.Top, y),
                   std::max(ink.Right, x), std::max(ink.Bottom, y),
                   ink.SumX + x,           ink.SumY + y,
                   ink.Count + 1};
        }
    }
    return ink;
}

// Body pixels with a neighbour (of eight) that is neither body nor outline.
int UnoutlinedBodyPixels(const TImage& tile) {
    const auto isInk = [&](int x, int y) {
        // Beyond the picture counts as not ink, so a body pixel on the very edge is reported as
        // unoutlined.
        if (x < 0 || y < 0 || x >= tile.Width || y >= tile.Height)
            return false;
        return tile.At(x, y) == DarkGreen || tile.At(x, y) == Cyan;
    };
    int count = 0;
    for (int y = 0; y < tile.Height; ++y) {
        for (int x = 0; x < tile.Width; ++x) {
            if (tile.At(x, y) != DarkGreen)
                continue;
            bool enclosed = true;
            // The pass with dx and dy both 0 looks at the body pixel itself, which is ink and so
            // changes nothing.
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    enclosed = enclosed && isInk(x + dx, y + dy);
            count += enclosed ? 0 : 1;
        }
    }
    return count;
}

TEST(TilePictures, BoldOutlinedDigitWithShadowToTheLowerRight) {
    std::vector<TImage> tiles;
    for (int digit = 1; digit <= 8; ++digit) {
        const TImage tile = DecodeBmpFile(ReadResource(TileName(digit)));
        const TInk body = Measure(tile, DarkGreen);
        const TInk shadow = Measure(tile, Grey);
        EXPECT_GE(body.Bottom - body.Top + 1, 24) << TileName(digit) << ": digit too short";
        EXPECT_GE(body.Count, 150) << TileName(digit) << ": strokes too thin";
        // Sum over count is the average position. A shadow to the lower right has the larger
        // average in both x and y, since y grows downwards.
        EXPECT_GT(shadow.SumX / shadow.Count, body.SumX / body.Count) << TileName(digit);
        EXPECT_GT(shadow.SumY / shadow.Count, body.SumY / body.Count) << TileName(digit);
        EXPECT_EQ(UnoutlinedBodyPixels(tile), 0) << TileName(digit);
        // Looks for an identical picture among the earlier digits. It must run before the
        // push_back, or each tile would find itself.
        EXPECT_EQ(std::count(tiles.begin(), tiles.end(), tile), 0) << TileName(digit);
        tiles.push_back(tile);
    }
}

TEST(AnimationFrames, FileAndInfoHeadersAndPalette) {
    // The sizes fit together: 14 + 40 + 16 * 4 = 118 bytes before the pixels, 48 rows of 24 bytes
    // = 1152, and 1270 in total.
    const std::vector<TField> fields = {{2, 4, 1270}, {10, 4, 118}, {14, 4, 40},
                                        {18, 4, 48},  {22, 4, 48},  {26, 2, 1},
                                        {28, 2, 4},   {30, 4, 0},   {34, 4, 1152}};
    for (int frame = 1; frame <= 8; ++frame) {
        const TBytes bytes = ReadResource(FrameName(frame));
        ASSERT_EQ(bytes.size(), 14u + 1256u) << FrameName(frame);
        EXPECT_EQ(bytes[0], 'B');
        EXPECT_EQ(bytes[1], 'M');
        ExpectFields(bytes, fields, FrameName(frame));
        const std::uint32_t used = Le(bytes, 46, 4);
        // Zero in this field means the full palette for the bit depth, which at 4 bits is 16
        // entries, so both values say the same.
        EXPECT_TRUE(used == 0 || used == 16) << FrameName(frame);
        for (int i = 0; i < 16; ++i) {
            const std::size_t at = 54 + 4 * i;
            // The extra parentheses keep the preprocessor from splitting the braced colour at its
            // commas.
            EXPECT_EQ((TRgb{bytes[at + 2], bytes[at + 1], bytes[at]}), Vga[i])
                << FrameName(frame) << " palette entry " << i;
        }
    }
}

// Both ends are included: {4, 15} covers 12 pixels.
struct TSpan {
    int First;
    int Last;
};
constexpr std::array<TSpan, 3> SquareColumns{{{4, 15}, {18, 29}, {32, 43}}};
// Not a copy of the columns: the first row of squares is 12 pixels high and the other two 11.
constexpr std::array<TSpan, 3> SquareRows{{{5, 16}, {19, 29}, {32, 42}}};
// Indexed by frame - 1. Cells are numbered row by row from 0, so 4 is the centre. The gap goes
// round the upper-left four cells, back through the centre and round the lower-right four; from 5
// it returns to 4.
constexpr std::array<int, 8> EmptyCells{4, 1, 0, 3, 4, 7, 8, 5};

bool Within(int value, TSpan span) {
    return value >= span.First && value <= span.Last;
}

// The cell whose square covers (x, y), or -1.
int SquareAt(int x, int y) {
    for (int cell = 0; cell < 9; ++cell)
        if (Within(x, SquareColumns[cell % 3]) && Within(y, SquareRows[cell / 3]))
            return cell;
    return -1;
}

TRgb ExpectedFramePixel(int emptyCell, int x, int y) {
    // The frame is a line one pixel thick, with columns 2 and 45 and rows 3 and 44 as its sides.
    const bool onRectangle =
        ((x == 2 || x == 45) && Within(y, {3, 44})) || ((y == 3 || y == 44) && Within(x, {2, 45}));
    if (onRectangle)
        return Black;
    const int cell = SquareAt(x, y);
    // The gaps between squares (cell -1) and the empty cell are both white. At (20, 20), inside
    // cell 4, the result is white when emptyCell is 4 and blue when it is 1.
    return cell >= 0 && cell != emptyCell ? Blue : White;
}

TEST(AnimationFrames, PixelByPixel) {
    for (int frame = 1; frame <= 8; ++frame) {
        const TImage image = DecodeBmpFile(ReadResource(FrameName(frame)));
        ASSERT_EQ(image.Pixels.size(), 48u * 48u) << FrameName(frame);
        const std::set<TRgb> allowed{Black, Blue, White};
        const std::set<TRgb> used = image.Colours();
        // std::includes needs both ranges sorted alike, which the two sets ensure. This is a
        // subset check; the pixel comparison below settles where each colour belongs.
        EXPECT_TRUE(std::includes(allowed.begin(), allowed.end(), used.begin(), used.end()))
            << FrameName(frame);
        int wrong = 0;
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 48; ++x) {
                if (image.At(x, y) == ExpectedFramePixel(EmptyCells[frame - 1], x, y))
                    continue;
                // Names the first five wrong pixels at most, so a badly wrong frame doesn't flood
                // the log; the total is reported after the loops.
                if (++wrong <= 5)
                    ADD_FAILURE() << FrameName(frame) << " wrong at " << x << "," << y;
            }
        }
        EXPECT_EQ(wrong, 0) << FrameName(frame);
    }
}

// Read from the pixels alone: the one square with no blue in it.
int EmptyCellShown(const TImage& image) {
    std::vector<int> empty;
    for (int cell = 0; cell < 9; ++cell) {
        bool blue = false;
        for (int y = SquareRows[cell / 3].First; y <= SquareRows[cell / 3].Last; ++y)
            for (int x = SquareColumns[cell % 3].First; x <= SquareColumns[cell % 3].Last; ++x)
                blue = blue || image.At(x, y) == Blue;
        if (!blue)
            empty.push_back(cell);
    }
    // No empty square, or more than one, gives -1, which the caller's ASSERT_GE turns into a
    // failure.
    return empty.size() == 1 ? empty.front() : -1;
}

TEST(AnimationFrames, EachFrameOneSlideFromTheLastAndRoundAgain) {
    for (int frame = 1; frame <= 8; ++frame) {
        // Frame 8 is followed by 8 % 8 + 1 = 1, so the loop back to the start is checked too.
        const int next = frame % 8 + 1;
        const int from = EmptyCellShown(DecodeBmpFile(ReadResource(FrameName(frame))));
        const int to = EmptyCellShown(DecodeBmpFile(ReadResource(FrameName(next))));
        ASSERT_GE(from, 0) << FrameName(frame);
        ASSERT_GE(to, 0) << FrameName(next);
        // Rows apart plus columns apart. Comparing cell numbers wouldn't do: 2 and 3 differ by one
        // but lie 1 + 2 = 3 steps apart.
        const int steps = std::abs(from / 3 - to / 3) + std::abs(from % 3 - to % 3);
        EXPECT_EQ(steps, 1) << FrameName(frame) << " -> " << FrameName(next);
    }
}

// Covers the bytes from `from` up to but not including `to`, one bit at a time, with the inversion
// before and after that PNG's CRC calls for.
std::uint32_t Crc32(const TBytes& bytes, std::size_t from, std::size_t to) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = from; i < to; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return ~crc;
}

std::uint32_t Adler32(const TBytes& bytes) {
    std::uint32_t a = 1, b = 0;
    for (const std::uint8_t byte : bytes) {
        // Reducing at each byte keeps both sums below 65521, so they can't overflow and each fits
        // its 16-bit half of the result. The single byte 1 gives a = 2, b = 2, hence 0x00020002.
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

// Inflates a zlib stream made only of stored blocks, which is what the generator writes.
TBytes InflateStored(const TBytes& zlib) {
    // The first two bytes, read as one big-endian number, must be a multiple of 31: 0x78 0x01 is
    // 30721 = 31 * 991. The checks are non-fatal because GoogleTest's fatal ones need a function
    // that returns void.
    EXPECT_EQ((zlib.at(0) * 256 + zlib.at(1)) % 31, 0);
    EXPECT_EQ(zlib.at(0) & 0x0F, 8) << "deflate";
    TBytes raw;
    std::size_t at = 2;
    for (bool last = false; !last;) {
        // Bit 0 marks the last block and the next two bits give its type. A stored block's data
        // begins and ends on a byte boundary, so each block header can be read from a whole byte.
        last = zlib.at(at) & 1;
        EXPECT_EQ(zlib.at(at) >> 1 & 3, 0) << "only stored blocks";
        const std::uint32_t length = Le(zlib, at + 1, 2);
        // The length is followed by its bitwise complement, so the two XOR to all ones.
        EXPECT_EQ(length ^ Le(zlib, at + 3, 2), 0xFFFFu);
        raw.insert(raw.end(), zlib.begin() + at + 5, zlib.begin() + at + 5 + length);
        // Five bytes of block header (one of flags, two of length, two of complement) and then the
        // data.
        at += 5 + length;
    }
    // The checksum is of the unpacked data and is big-endian, unlike the block lengths. It must be
    // the last thing in the stream.
    EXPECT_EQ(Be32(zlib, at), Adler32(raw));
    EXPECT_EQ(at + 4, zlib.size());
    return raw;
}

// Decodes an 8-bit RGB PNG, checking every chunk's CRC on the way.
TImage DecodePng(const TBytes& png) {
    const TBytes signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(png.size() > signature.size() &&
                std::equal(signature.begin(), signature.end(), png.begin()));
    TImage image;
    TBytes zlib;
    std::string type;
    // Starts after the 8-byte signature. A chunk is 4 bytes of length, 4 of type, the data and 4
    // of CRC, so the step is 12 plus the length. The type is tested after the body, so IEND has
    // its own CRC checked before the loop stops.
    for (std::size_t at = 8; type != "IEND"; at += 12 + Be32(png, at)) {
        const std::size_t length = Be32(png, at);
        type.assign(png.begin() + at + 4, png.begin() + at + 8);
        // The CRC covers the type and the data but not the length field.
        EXPECT_EQ(Be32(png, at + 8 + length), Crc32(png, at + 4, at + 8 + length)) << type;
        if (type == "IHDR") {
            image.Width = static_cast<int>(Be32(png, at + 8));
            image.Height = static_cast<int>(Be32(png, at + 12));
            EXPECT_EQ(png.at(at + 16), 8) << "bit depth";
            EXPECT_EQ(png.at(at + 17), 2) << "RGB";
        }
        // The compressed stream may be split over several IDAT chunks, so their data is joined
        // before it is inflated.
        if (type == "IDAT")
            zlib.insert(zlib.end(), png.begin() + at + 8, png.begin() + at + 8 + length);
    }
    const TBytes raw = InflateStored(zlib);
    // Each row begins with a filter byte: 1 + 3 * 32 = 97 bytes for the icon.
    const std::size_t stride = 1 + 3 * static_cast<std::size_t>(image.Width);
    EXPECT_EQ(raw.size(), stride * image.Height);
    for (int y = 0; y < image.Height; ++y) {
        // Filter 0 means the row is stored as it is; any other would need undoing before the bytes
        // below were colours.
        EXPECT_EQ(raw.at(y * stride), 0) << "filter of row " << y;
        for (int x = 0; x < image.Width; ++x) {
            const std::size_t at = y * stride + 1 + 3 * x;
            image.Pixels.push_back({raw.at(at), raw.at(at + 1), raw.at(at + 2)});
        }
    }
    return image;
}

TImage DecodeIco(const TBytes& ico) {
    // The picture starts at 22: a 6-byte file header plus a single 16-byte directory entry.
    const std::vector<TField> directory = {{0, 2, 0},  {2, 2, 1},  {4, 2, 1},
                                           {6, 1, 32}, {7, 1, 32}, {8, 1, 16},
                                           {10, 2, 1}, {12, 2, 4}, {18, 4, 22}};
    ExpectFields(ico, directory, "mosaro.ico");
    // Header, palette, 32 rows of 16 bytes of colour, 32 rows of 4 bytes of mask.
    EXPECT_EQ(Le(ico, 14, 4), 40u + 64u + 512u + 128u);
    EXPECT_EQ(ico.size(), 22u + Le(ico, 14, 4));
    // The height of 64 is the 32 colour rows and the 32 mask rows together, which is why 32 is
    // passed to DecodeDib below.
    const std::vector<TField> header = {{22, 4, 40}, {26, 4, 32}, {30, 4, 64}, {36, 2, 4}};
    ExpectFields(ico, header, "mosaro.ico");
    const std::size_t maskAt = 22 + 40 + 64 + 512;
    EXPECT_TRUE(std::all_of(ico.begin() + maskAt, ico.end(), [](auto b) { return b == 0; }))
        << "every pixel opaque";
    return DecodeDib(ico, 22, 22 + 40 + 64, 32);
}

TEST(ApplicationIcon, PngAndIcoDecodeToTheSamePicture) {
    const TImage png = DecodePng(ReadResource("icons/mosaro.png"));
    const TImage ico = DecodeIco(ReadResource("icons/mosaro.ico"));
    EXPECT_EQ(png.Width, 32);
    EXPECT_EQ(png.Height, 32);
    // Compares width, height and every pixel, so the 24-bit PNG and the palette-based icon must
    // agree exactly once decoded.
    EXPECT_EQ(png, ico);
}

TEST(ApplicationIcon, EightBlueSquaresInAnOliveFrameLowerRightEmpty) {
    const TImage icon = DecodePng(ReadResource("icons/mosaro.png"));
    // Fatal, since At() below doesn't check its range.
    ASSERT_EQ(icon.Pixels.size(), 32u * 32u);
    for (const TRgb colour : icon.Colours())
        EXPECT_NE(std::find(Vga.begin(), Vga.end(), colour), Vga.end()) << "not a 16-colour icon";
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(icon.At(i, 0), Olive);
        EXPECT_EQ(icon.At(i, 31), Olive);
        EXPECT_EQ(icon.At(0, i), Olive);
        EXPECT_EQ(icon.At(31, i), Olive);
    }
    // The board is whatever the frame encloses; split it into thirds.
    const TInk white = Measure(icon, White);
    // The bounding box of the white pixels serves as the board's edges.
    const int left = white.Left;
    const int top = white.Top;
    const int size = white.Right - white.Left + 1;
    // One size is used for both directions below, so the board has to be square.
    ASSERT_EQ(white.Bottom - white.Top + 1, size);
    for (int place = 0; place < 9; ++place) {
        std::set<TRgb> seen;
        // Multiplying before dividing makes neighbouring places meet with no gap or overlap even
        // if size isn't a multiple of three: 28 would be cut at 0, 9, 18 and 28.
        for (int y = top + place / 3 * size / 3; y < top + (place / 3 + 1) * size / 3; ++y)
            for (int x = left + place % 3 * size / 3; x < left + (place % 3 + 1) * size / 3; ++x)
                seen.insert(icon.At(x, y));
        // The empty place must be white throughout. The others need just some blue, as their
        // thirds may take in the white around a square.
        if (place == 8)
            EXPECT_EQ(seen, std::set<TRgb>{White}) << "lower-right place";
        else
            EXPECT_TRUE(seen.count(Blue)) << "place " << place;
    }
}

} // namespace
