// Byte-exact writers for the bitmap, PNG and icon files of the generator.
#include "pictures.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace {

// Each encoder turns a TRaster into a complete file held in memory, building the pixel rows first
// because the headers in front of them record their length. Bytes gather in TWriter objects,
// little-endian for bitmaps and icons and big-endian for PNG fields. The two 4-bit formats share
// Pixels4 and Palette4, so the indices in their rows and the colour table they carry both follow
// the order of VgaPalette. The PNG path wraps unpadded scanlines in an uncompressed zlib stream
// and then in checksummed chunks.
constexpr std::uint32_t PixelsPerMetre = 2834; // 72 dots per inch
constexpr int FileHeaderSize = 14;
constexpr int InfoHeaderSize = 40;

class TWriter {
public:
    // Keeps only the low eight bits, which lets the wider writers pass a shifted value without
    // masking it.
    void U8(std::uint32_t value) { Bytes.push_back(static_cast<std::uint8_t>(value)); }
    void U16(std::uint32_t value) {
        U8(value);
        U8(value >> 8);
    }
    void U32(std::uint32_t value) {
        U16(value);
        U16(value >> 16);
    }
    void U32Be(std::uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            U8(value >> shift);
    }
    void Text(std::string_view text) { Bytes.insert(Bytes.end(), text.begin(), text.end()); }
    void Append(const TBytes& bytes) { Bytes.insert(Bytes.end(), bytes.begin(), bytes.end()); }
    TBytes Bytes;
};

std::uint32_t Size(const TBytes& bytes) {
    return static_cast<std::uint32_t>(bytes.size());
}

// The height is passed apart from the raster because an icon states twice its real height.
TBytes InfoHeader(const TRaster& raster, int heightField, int bitsPerPixel, std::uint32_t imageSize,
                  std::uint32_t resolution) {
    TWriter out;
    out.U32(InfoHeaderSize);
    out.U32(raster.Width());
    out.U32(heightField); // positive: rows bottom-up
    out.U16(1);
    out.U16(bitsPerPixel);
    out.U32(0);
    out.U32(imageSize);
    out.U32(resolution);
    out.U32(resolution);
    out.U32(0); // 0 colours used means all that the bit depth allows
    out.U32(0);
    return out.Bytes;
}

TBytes FileHeader(std::uint32_t dibSize, std::uint32_t pixelOffset) {
    TWriter out;
    out.Text("BM");
    out.U32(FileHeaderSize + dibSize);
    out.U32(0);
    out.U32(pixelOffset);
    return out.Bytes;
}

// Rounds a row up to whole 32-bit units, in bytes. A 24-bit row of 5 pixels has 120 bits: (120 +
// 31) / 32 = 4 units, so 16 bytes, of which 15 hold pixels and 1 is padding.
int RowStride(int width, int bitsPerPixel) {
    return (width * bitsPerPixel + 31) / 32 * 4;
}

TBytes Pixels24(const TRaster& raster) {
    TWriter out;
    const int padding = RowStride(raster.Width(), 24) - raster.Width() * 3;
    for (int y = raster.Height() - 1; y >= 0; --y) {
        for (int x = 0; x < raster.Width(); ++x) {
            const TRgb c = raster.At(x, y);
            out.U8(c.B);
            out.U8(c.G);
            out.U8(c.R);
        }
        for (int i = 0; i < padding; ++i)
            out.U8(0);
    }
    return out.Bytes;
}

// The position in the palette is the pixel value. There is no nearest match: a colour that is not
// in the palette exactly throws.
std::uint32_t VgaIndex(TRgb colour) {
    const auto& palette = VgaPalette();
    const auto found = std::find(palette.begin(), palette.end(), colour);
    if (found == palette.end())
        throw std::runtime_error("colour outside the 16-colour palette");
    return static_cast<std::uint32_t>(found - palette.begin());
}

// Packs two pixels to a byte, the left one in the high half. With an odd width the last low half
// is 0: 5 pixels take 3 bytes, and 1 byte of padding fills the stride of 4.
TBytes Pixels4(const TRaster& raster) {
    TWriter out;
    const int padding = RowStride(raster.Width(), 4) - (raster.Width() + 1) / 2;
    for (int y = raster.Height() - 1; y >= 0; --y) {
        for (int x = 0; x < raster.Width(); x += 2) {
            const std::uint32_t right = x + 1 < raster.Width() ? VgaIndex(raster.At(x + 1, y)) : 0;
            out.U8(VgaIndex(raster.At(x, y)) << 4 | right);
        }
        for (int i = 0; i < padding; ++i)
            out.U8(0);
    }
    return out.Bytes;
}

// Entries are blue, green, red and a zero byte, 64 bytes in all, which moves the pixel offset in
// EncodeBmp4 to 14 + 40 + 64 = 118.
TBytes Palette4() {
    TWriter out;
    for (const TRgb c : VgaPalette()) {
        out.U8(c.B);
        out.U8(c.G);
        out.U8(c.R);
        out.U8(0);
    }
    return out.Bytes;
}

// Starts at from so that a chunk can be summed in place, without the bytes written before it. In
// the inner loop 0 - (crc & 1) is all ones when the low bit is set and 0 otherwise, so the
// polynomial is applied only for a set bit.
std::uint32_t Crc32(const TBytes& bytes, std::size_t from) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = from; i < bytes.size(); ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Reducing after every byte keeps both sums below 65521, so they can't overflow and each fits its
// half of the result. Empty input gives 1.
std::uint32_t Adler32(const TBytes& bytes) {
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const std::uint8_t byte : bytes) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

void Chunk(TWriter& out, std::string_view type, const TBytes& data) {
    out.U32Be(Size(data));
    // Taken after the length is written, because the checksum covers the type and data but not the
    // length.
    const std::size_t typeAt = out.Bytes.size();
    out.Text(type);
    out.Append(data);
    out.U32Be(Crc32(out.Bytes, typeAt));
}

// A zlib stream of stored blocks: no compressor needed, and any reader inflates it.
TBytes ZlibStored(const TBytes& raw) {
    constexpr std::size_t MaxBlock = 65535;
    TWriter out;
    out.U8(0x78);
    out.U8(0x01); // 0x7801 is a multiple of 31, as the header check requires
    std::size_t at = 0;
    // The body runs at least once, so empty input still yields the final block a stream must have.
    // 70000 bytes become blocks of 65535 and 4465, the most a 16-bit length allows being 65535.
    do {
        const std::size_t length = std::min(MaxBlock, raw.size() - at);
        const bool last = at + length == raw.size();
        out.U8(last ? 1 : 0);
        out.U16(static_cast<std::uint32_t>(length));
        // A stored block repeats its length with the bits inverted, as a check for the reader.
        out.U16(static_cast<std::uint32_t>(~length & 0xFFFF));
        out.Bytes.insert(out.Bytes.end(), raw.begin() + at, raw.begin() + at + length);
        at += length;
    } while (at < raw.size());
    // The checksum is of the raw bytes, not the blocks, and is big-endian although the block
    // lengths are little-endian.
    out.U32Be(Adler32(raw));
    return out.Bytes;
}

// Unlike the bitmap rows, these run top-down, in red, green, blue order and without padding.
TBytes PngScanlines(const TRaster& raster) {
    TWriter out;
    for (int y = 0; y < raster.Height(); ++y) {
        out.U8(0); // filter: none
        for (int x = 0; x < raster.Width(); ++x) {
            const TRgb c = raster.At(x, y);
            out.U8(c.R);
            out.U8(c.G);
            out.U8(c.B);
        }
    }
    return out.Bytes;
}

} // namespace

// The order is part of the file formats written here: moving an entry changes both the colour
// table and the pixel indices.
const std::array<TRgb, 16>& VgaPalette() {
    static constexpr std::array<TRgb, 16> Palette{{
        {0, 0, 0},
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
        {255, 255, 255},
    }};
    return Palette;
}

TRaster::TRaster(int width, int height, TRgb fill)
    : FWidth(width), FHeight(height), FPixels(static_cast<std::size_t>(width) * height, fill) {}

// The right and bottom edges are included, so equal corners fill one pixel; reversed edges fill
// nothing.
void TRaster::FillRect(int left, int top, int right, int bottom, TRgb colour) {
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            Set(x, y, colour);
}

// Checks x on its own because an x equal to the width would otherwise land on the first pixel of
// the next row.
std::size_t TRaster::Index(int x, int y) const {
    if (x < 0 || y < 0 || x >= FWidth || y >= FHeight)
        throw std::out_of_range("pixel outside the raster");
    return static_cast<std::size_t>(y) * FWidth + x;
}

TBytes EncodeBmp24(const TRaster& raster) {
    const TBytes pixels = Pixels24(raster);
    TWriter dib;
    dib.Append(InfoHeader(raster, raster.Height(), 24, Size(pixels), PixelsPerMetre));
    dib.Append(pixels);
    TWriter out;
    out.Append(FileHeader(Size(dib.Bytes), FileHeaderSize + InfoHeaderSize));
    out.Append(dib.Bytes);
    return out.Bytes;
}

TBytes EncodeBmp4(const TRaster& raster) {
    const TBytes pixels = Pixels4(raster);
    const TBytes palette = Palette4();
    TWriter dib;
    dib.Append(InfoHeader(raster, raster.Height(), 4, Size(pixels), PixelsPerMetre));
    dib.Append(palette);
    dib.Append(pixels);
    TWriter out;
    out.Append(FileHeader(Size(dib.Bytes), FileHeaderSize + InfoHeaderSize + Size(palette)));
    out.Append(dib.Bytes);
    return out.Bytes;
}

TBytes EncodePng(const TRaster& raster) {
    TWriter header;
    header.U32Be(raster.Width());
    header.U32Be(raster.Height());
    header.U8(8); // bits per sample
    header.U8(2); // RGB
    header.U8(0);
    header.U8(0);
    header.U8(0);
    TWriter out;
    out.Append({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'});
    Chunk(out, "IHDR", header.Bytes);
    Chunk(out, "IDAT", ZlibStored(PngScanlines(raster)));
    Chunk(out, "IEND", {});
    return out.Bytes;
}

TBytes EncodeIco4(const TRaster& raster) {
    const TBytes pixels = Pixels4(raster);
    // Every mask bit 0: the whole square is opaque.
    const TBytes mask(static_cast<std::size_t>(RowStride(raster.Width(), 1)) * raster.Height(), 0);
    TWriter image;
    // An icon's header counts the colour rows and the mask rows together.
    image.Append(InfoHeader(raster, raster.Height() * 2, 4, Size(pixels) + Size(mask), 0));
    image.Append(Palette4());
    image.Append(pixels);
    image.Append(mask);

    // One 6-byte header and one 16-byte entry, so the image starts at byte 22. It has no bitmap
    // file header.
    constexpr int DirectorySize = 6 + 16;
    TWriter out;
    out.U16(0);
    out.U16(1); // type: icon
    out.U16(1); // one image
    // A side of 256 is stored as 0, which is how the icon format expresses it.
    out.U8(raster.Width());
    out.U8(raster.Height());
    out.U8(16); // colours
    out.U8(0);
    out.U16(1); // planes
    out.U16(4); // bits per pixel
    out.U32(Size(image.Bytes));
    out.U32(DirectorySize);
    out.Append(image.Bytes);
    return out.Bytes;
}
