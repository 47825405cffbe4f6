// The generated pictures as Qt's own image readers decode them: tiles and frames at 1x and 2x, the
// application icon as PNG and ICO, and the desktop icons at every size.
#include <QImage>
#include <QImageReader>
#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <set>
#include <vector>

namespace {

constexpr QRgb Black = 0xFF000000;
constexpr QRgb DarkGreen = 0xFF008000;
constexpr QRgb Olive = 0xFF808000;
constexpr QRgb Grey = 0xFF808080;
constexpr QRgb Blue = 0xFF0000FF;
constexpr QRgb Cyan = 0xFF00FFFF;
constexpr QRgb White = 0xFFFFFFFF;

QString SourceFile(const QString& Name) {
    return QStringLiteral(MOSARO_SOURCE_DIR "/") + Name;
}

// Decodes with the reader that the file's contents select, as every Qt program does.
QImage Decode(const QString& Path, const char* Format) {
    QImageReader Reader(Path);
    EXPECT_EQ(Reader.format(), QByteArray(Format)) << Path.toStdString();
    const QImage Image = Reader.read();
    EXPECT_FALSE(Image.isNull()) << Path.toStdString() << ": "
                                 << Reader.errorString().toStdString();
    return Image.convertToFormat(QImage::Format_RGB32);
}

std::set<QRgb> Colours(const QImage& Image) {
    std::set<QRgb> Seen;
    for (int Y = 0; Y < Image.height(); ++Y)
        for (int X = 0; X < Image.width(); ++X)
            Seen.insert(Image.pixel(X, Y));
    return Seen;
}

// Counts the pixels that differ from what Expected says, and names the first few.
template <typename TExpected>
int WrongPixels(const QImage& Image, const QString& Name, TExpected Expected) {
    int Wrong = 0;
    for (int Y = 0; Y < Image.height(); ++Y) {
        for (int X = 0; X < Image.width(); ++X) {
            if (Image.pixel(X, Y) == Expected(X, Y))
                continue;
            if (++Wrong <= 3)
                ADD_FAILURE() << Name.toStdString() << " wrong at " << X << "," << Y;
        }
    }
    return Wrong;
}

struct TScale {
    int Factor;
    const char* Suffix;
};
constexpr std::array<TScale, 2> Scales{{{1, ""}, {2, "@2x"}}};

QImage Tile(int Digit, const TScale& Scale) {
    return Decode(QStringLiteral(":/tiles/%1%2.bmp").arg(Digit).arg(QLatin1String(Scale.Suffix)),
                  "bmp");
}

struct TInk {
    int Top = 1 << 20, Bottom = -1;
    double SumX = 0, SumY = 0;
    int Count = 0;
};

TInk Measure(const QImage& Image, QRgb Colour) {
    TInk Ink;
    for (int Y = 0; Y < Image.height(); ++Y) {
        for (int X = 0; X < Image.width(); ++X) {
            if (Image.pixel(X, Y) != Colour)
                continue;
            Ink.Top = std::min(Ink.Top, Y);
            Ink.Bottom = std::max(Ink.Bottom, Y);
            Ink.SumX += X;
            Ink.SumY += Y;
            ++Ink.Count;
        }
    }
    return Ink;
}

// Body pixels closer than Reach (in any of eight directions) to something that is neither body
// nor outline: places where the outline is thinner than Reach.
int ThinlyOutlinedBodyPixels(const QImage& Tile, int Reach) {
    const auto IsInk = [&](int X, int Y) {
        if (!Tile.rect().contains(X, Y))
            return false;
        return Tile.pixel(X, Y) == DarkGreen || Tile.pixel(X, Y) == Cyan;
    };
    int Count = 0;
    for (int Y = 0; Y < Tile.height(); ++Y) {
        for (int X = 0; X < Tile.width(); ++X) {
            if (Tile.pixel(X, Y) != DarkGreen)
                continue;
            bool Enclosed = true;
            for (int DY = -Reach; DY <= Reach; ++DY)
                for (int DX = -Reach; DX <= Reach; ++DX)
                    Enclosed = Enclosed && IsInk(X + DX, Y + DY);
            Count += Enclosed ? 0 : 1;
        }
    }
    return Count;
}

TEST(TilePictures, FourColoursAndWhiteLowerLeftAtBothScales) {
    const std::set<QRgb> Expected{White, DarkGreen, Cyan, Grey};
    for (const TScale& Scale : Scales) {
        for (int Digit = 1; Digit <= 8; ++Digit) {
            SCOPED_TRACE(testing::Message() << "tile " << Digit << Scale.Suffix);
            const QImage Image = Tile(Digit, Scale);
            ASSERT_EQ(Image.size(), QSize(32, 32) * Scale.Factor);
            EXPECT_EQ(Colours(Image), Expected);
            // The button makes this colour transparent.
            EXPECT_EQ(Image.pixel(0, Image.height() - 1), White);
        }
    }
}

TEST(TilePictures, BoldOutlinedDigitWithShadowToTheLowerRight) {
    for (const TScale& Scale : Scales) {
        std::vector<QImage> Seen;
        const int F = Scale.Factor;
        for (int Digit = 1; Digit <= 8; ++Digit) {
            SCOPED_TRACE(testing::Message() << "tile " << Digit << Scale.Suffix);
            const QImage Image = Tile(Digit, Scale);
            const TInk Body = Measure(Image, DarkGreen);
            const TInk Shadow = Measure(Image, Grey);
            ASSERT_GT(Body.Count, 0);
            ASSERT_GT(Shadow.Count, 0);
            // In 1x pixels; the finer grid may lose half a pixel at an edge.
            EXPECT_GE(double(Body.Bottom - Body.Top + 1) / F, 23.5) << "digit too short";
            EXPECT_GE(Body.Count, 150 * F * F) << "strokes too thin";
            EXPECT_GT(Shadow.SumX / Shadow.Count, Body.SumX / Body.Count);
            EXPECT_GT(Shadow.SumY / Shadow.Count, Body.SumY / Body.Count);
            // The outline is one pixel of the 1x tile wide, so two pixels at 2x.
            EXPECT_EQ(ThinlyOutlinedBodyPixels(Image, F), 0);
            EXPECT_EQ(std::count(Seen.begin(), Seen.end(), Image), 0) << "same as another tile";
            Seen.push_back(Image);
        }
    }
}

// The 2x tile is the 1x digit drawn again on a finer grid: nearly every 1x pixel's colour shows in
// its 2 x 2 block, and some blocks are split between colours, which an enlarged copy never is.
TEST(TilePictures, TwiceTheResolutionShowsTheSameDigitFiner) {
    for (int Digit = 1; Digit <= 8; ++Digit) {
        SCOPED_TRACE(testing::Message() << "tile " << Digit);
        const QImage One = Tile(Digit, Scales[0]);
        const QImage Two = Tile(Digit, Scales[1]);
        int Unmatched = 0;
        int SplitBlocks = 0;
        for (int Y = 0; Y < One.height(); ++Y) {
            for (int X = 0; X < One.width(); ++X) {
                const std::set<QRgb> Block{Two.pixel(2 * X, 2 * Y), Two.pixel(2 * X + 1, 2 * Y),
                                           Two.pixel(2 * X, 2 * Y + 1),
                                           Two.pixel(2 * X + 1, 2 * Y + 1)};
                Unmatched += Block.count(One.pixel(X, Y)) == 0 ? 1 : 0;
                SplitBlocks += Block.size() > 1 ? 1 : 0;
            }
        }
        EXPECT_LE(Unmatched, 10) << "of 1024 pixels";
        EXPECT_GE(SplitBlocks, 32) << "of 1024 blocks";
    }
}

struct TSpan {
    int First;
    int Last;
    bool Holds(int Value) const { return Value >= First && Value <= Last; }
};
// The small board of the animation in 1x pixels; frame n leaves cell EmptyCells[n - 1] empty.
constexpr std::array<TSpan, 3> SquareColumns{{{4, 15}, {18, 29}, {32, 43}}};
constexpr std::array<TSpan, 3> SquareRows{{{5, 16}, {19, 29}, {32, 42}}};
constexpr std::array<int, 8> EmptyCells{4, 1, 0, 3, 4, 7, 8, 5};

QImage Frame(int Number, const TScale& Scale) {
    return Decode(QStringLiteral(":/ani/ANI%1%2.bmp").arg(Number).arg(QLatin1String(Scale.Suffix)),
                  "bmp");
}

// The cell whose square covers the 1x pixel (X, Y), or -1.
int SquareAt(int X, int Y) {
    for (int Cell = 0; Cell < 9; ++Cell)
        if (SquareColumns[Cell % 3].Holds(X) && SquareRows[Cell / 3].Holds(Y))
            return Cell;
    return -1;
}

QRgb ExpectedFramePixel(int EmptyCell, int X, int Y) {
    const bool OnRectangle = ((X == 2 || X == 45) && TSpan{3, 44}.Holds(Y)) ||
                             ((Y == 3 || Y == 44) && TSpan{2, 45}.Holds(X));
    if (OnRectangle)
        return Black;
    const int Cell = SquareAt(X, Y);
    return Cell >= 0 && Cell != EmptyCell ? Blue : White;
}

// Rectangles on the pixel grid: at 2x every line and square covers whole 2 x 2 blocks.
TEST(AnimationFrames, PixelByPixelAtBothScales) {
    for (const TScale& Scale : Scales) {
        for (int Number = 1; Number <= 8; ++Number) {
            const QString Name = QStringLiteral("ANI%1%2").arg(Number).arg(Scale.Suffix);
            const QImage Image = Frame(Number, Scale);
            ASSERT_EQ(Image.size(), QSize(48, 48) * Scale.Factor) << Name.toStdString();
            const int F = Scale.Factor;
            EXPECT_EQ(WrongPixels(Image, Name,
                                  [&](int X, int Y) {
                                      return ExpectedFramePixel(EmptyCells[Number - 1], X / F,
                                                                Y / F);
                                  }),
                      0)
                << Name.toStdString();
        }
    }
}

// Read from the pixels alone: the one square with no blue in it.
int EmptyCellShown(const QImage& Image) {
    std::vector<int> Empty;
    for (int Cell = 0; Cell < 9; ++Cell) {
        bool AnyBlue = false;
        for (int Y = SquareRows[Cell / 3].First; Y <= SquareRows[Cell / 3].Last; ++Y)
            for (int X = SquareColumns[Cell % 3].First; X <= SquareColumns[Cell % 3].Last; ++X)
                AnyBlue = AnyBlue || Image.pixel(X, Y) == Blue;
        if (!AnyBlue)
            Empty.push_back(Cell);
    }
    return Empty.size() == 1 ? Empty.front() : -1;
}

TEST(AnimationFrames, EachFrameOneSlideFromTheLastAndRoundAgain) {
    for (int Number = 1; Number <= 8; ++Number) {
        const int Next = Number % 8 + 1;
        const int From = EmptyCellShown(Frame(Number, Scales[0]));
        const int To = EmptyCellShown(Frame(Next, Scales[0]));
        ASSERT_GE(From, 0) << "ANI" << Number;
        ASSERT_GE(To, 0) << "ANI" << Next;
        const int Steps = std::abs(From / 3 - To / 3) + std::abs(From % 3 - To % 3);
        EXPECT_EQ(Steps, 1) << "ANI" << Number << " -> ANI" << Next;
    }
}

struct TRun {
    int First;
    int Length;
};

// The runs of consecutive indices in 0..Count-1 for which HasBlue holds.
template <typename TPredicate> std::vector<TRun> Runs(int Count, TPredicate HasBlue) {
    std::vector<TRun> Found;
    for (int I = 0; I < Count; ++I) {
        if (!HasBlue(I))
            continue;
        if (!Found.empty() && Found.back().First + Found.back().Length == I)
            ++Found.back().Length;
        else
            Found.push_back({I, 1});
    }
    return Found;
}

// The icon read from its pixels alone: an olive frame of even width, inside it white with three
// rows of three equal blue squares on a regular grid, centred, the lower-right one missing.
void ExpectIconGrid(const QImage& Icon, const QString& Name) {
    SCOPED_TRACE(Name.toStdString());
    const int Size = Icon.width();
    ASSERT_EQ(Icon.height(), Size);
    EXPECT_EQ(Colours(Icon), (std::set<QRgb>{Olive, White, Blue}));
    int Frame = 0;
    while (Frame < Size / 2 && Icon.pixel(Frame, Size / 2) == Olive)
        ++Frame;
    ASSERT_GE(Frame, 1);

    const std::vector<TRun> Columns = Runs(Size, [&](int X) {
        for (int Y = 0; Y < Size; ++Y)
            if (Icon.pixel(X, Y) == Blue)
                return true;
        return false;
    });
    const std::vector<TRun> Rows = Runs(Size, [&](int Y) {
        for (int X = 0; X < Size; ++X)
            if (Icon.pixel(X, Y) == Blue)
                return true;
        return false;
    });
    ASSERT_EQ(Columns.size(), 3u);
    ASSERT_EQ(Rows.size(), 3u);
    const int Cell = Columns[0].Length;
    const int Pitch = Columns[1].First - Columns[0].First;
    EXPECT_GT(Pitch, Cell) << "squares apart";
    for (int I = 0; I < 3; ++I) {
        EXPECT_EQ(Columns[I].Length, Cell);
        EXPECT_EQ(Rows[I].Length, Cell);
        EXPECT_EQ(Columns[I].First, Columns[0].First + I * Pitch);
        EXPECT_EQ(Rows[I].First, Columns[I].First) << "a square grid";
    }
    EXPECT_EQ(Columns[0].First, Size - (Columns[2].First + Cell)) << "centred";

    const auto Expected = [&](int X, int Y) {
        if (std::min({X, Y, Size - 1 - X, Size - 1 - Y}) < Frame)
            return Olive;
        const int Column = (X - Columns[0].First) / Pitch;
        const int Row = (Y - Columns[0].First) / Pitch;
        const bool InSquare = X >= Columns[0].First && Y >= Columns[0].First &&
                              (X - Columns[0].First) % Pitch < Cell &&
                              (Y - Columns[0].First) % Pitch < Cell && Column < 3 && Row < 3;
        return InSquare && !(Column == 2 && Row == 2) ? Blue : White;
    };
    EXPECT_EQ(WrongPixels(Icon, Name, Expected), 0);
}

TEST(ApplicationIcon, PngAndIcoDecodeToTheSamePicture) {
    const QImage Png = Decode(QStringLiteral(":/icons/mosaro.png"), "png");
    const QImage Ico = Decode(SourceFile(QStringLiteral("resources/icons/mosaro.ico")), "ico");
    const QImage Desktop = Decode(SourceFile(QStringLiteral("data/icons/32x32/mosaro.png")), "png");
    EXPECT_EQ(Png.size(), QSize(32, 32));
    EXPECT_EQ(Png, Ico);
    EXPECT_EQ(Png, Desktop) << "the desktop's 32 px icon is the application's icon";
    ExpectIconGrid(Png, QStringLiteral("mosaro.png"));
}

TEST(DesktopIcons, EverySizeIsTheGridDrawnAtThatSize) {
    for (const int Size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString Name = QStringLiteral("data/icons/%1x%1/mosaro.png").arg(Size);
        const QImage Icon = Decode(SourceFile(Name), "png");
        ASSERT_EQ(Icon.size(), QSize(Size, Size)) << Name.toStdString();
        ExpectIconGrid(Icon, Name);
    }
}

} // namespace
