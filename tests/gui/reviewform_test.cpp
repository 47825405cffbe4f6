// The review window on the offscreen platform: a game with a detour and a hint on 3x3 and on
// 4x4 read from its table, chart and summary; a board shown from a row, an Enter and a point and
// given back by Esc, a key and a click; the window following the game; the grey item on 5x5; and
// every text whole at the largest figures, in both languages.
#include <QAccessible>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLineSeries>
#include <QMenu>
#include <QTableWidget>
#include <QTranslator>

#include <memory>
#include <set>

#include "boardfixture.h"
#include "distance.h"
#include "gamesettings.h"
#include "reviewform.h"
#include "wholetexts.h"

namespace {

const QString Unknown = QStringLiteral("…");

QStringList RowTexts(const QTableWidget& Grid, int Row) {
    QStringList texts;
    for (int column = 0; column < Grid.columnCount(); ++column) {
        const QTableWidgetItem* item = Grid.item(Row, column);
        texts << (item ? item->text() : QString());
    }
    return texts;
}

QList<QPointF> Points(const QChartView& Chart, const QString& Name) {
    for (QAbstractSeries* series : Chart.chart()->series()) {
        if (series->name() == Name) {
            return static_cast<QXYSeries*>(series)->points();
        }
    }
    ADD_FAILURE() << "no series " << Name.toStdString();
    return {};
}

class TReviewTest : public TBoardTest {
public:
    void SetUp() override {
        GameSettings().clear();
        // The figures of 3x3 boards, at once.
        TDistanceTable::Get();
        TBoardTest::SetUp();
    }
    void TearDown() override { Form.reset(); }

    void Choose(int Width) {
        Action(*Form, QStringLiteral("NSize%1").arg(Width).toLatin1().constData())->trigger();
    }
    void Start(const TBoard& Board) { TForm1Probe::SetBoard(*Form, Board); }
    const TGame& Game() const { return TForm1Probe::Game(*Form); }
    const TBoard& Shown() const { return TForm1Probe::DrawnBoard(*Form); }
    TFormReview* Review() const { return Form->findChild<TFormReview*>(); }
    QTableWidget& Grid() const {
        return *Review()->findChild<QTableWidget*>(QStringLiteral("Grid"));
    }
    QChartView& Chart() const { return *Review()->findChild<QChartView*>(QStringLiteral("Chart")); }
    QString Summary() const {
        return Review()->findChild<QLabel*>(QStringLiteral("Summary"))->text();
    }
    void Open() {
        Action(*Form, "NReview")->trigger();
        ASSERT_NE(Review(), nullptr);
        ASSERT_TRUE(Review()->isVisible());
    }
    // Next Move, until its slide is on the board.
    void Hint() {
        const std::size_t slides = Game().History().size();
        Action(*Form, "NextMove")->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return Game().History().size() > slides; }, 30000));
    }
    void WaitForFigures() {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Summary().contains(Unknown); }, 30000))
            << Summary().toStdString();
    }
    void ClickRow(int Row) {
        QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {},
                          Grid().visualItemRect(Grid().item(Row, 0)).center());
    }

    // A game from Start, two moves from the goal with the empty cell at Empty: a detour of the
    // tile above the empty cell, Next Move taking it back, and the player's two slides home.
    void PlayWithDetourAndHint(const TBoard& Start, int Empty) {
        const int width = Start.Width();
        Open();
        this->Start(Start);
        Click(Empty - width);
        Hint();
        ASSERT_EQ(Game().Board(), Start) << "the hint takes the detour back";
        Click(Empty + 1);
        Click(Empty + 2);
        ASSERT_TRUE(Game().Won());
        WaitForFigures();
    }

    // The board after Move slides of the game now.
    TBoard After(std::size_t Move) const { return Game().ReplayBoards().at(Move - 1); }
};

// Two slides from the goal with the empty cell in the bottom row: the tile above it slid down
// goes one further (only the goal's two neighbours are one away), Next Move takes it back, and
// the player's two slides win.
struct TDetourGame {
    int Width;
    std::vector<int> Start;
    std::vector<QStringList> Rows;
    QString TileWords; // the first slide's, as a screen reader hears it
    QString CellWords;
};

const std::vector<TDetourGame> DetourGames = {
    {3,
     {1, 2, 3, 4, 5, 6, 0, 7, 8},
     {{"1", "4 ↓", "(2,1) → (3,1)", "你", "2", "3", "+2"},
      {"2", "4 ↑", "(3,1) → (2,1)", "提示", "3", "2", ""},
      {"3", "7 ←", "(3,2) → (3,1)", "你", "2", "1", ""},
      {"4", "8 ←", "(3,3) → (3,2)", "你", "1", "0", ""}},
     "4向下",
     "从第2行第1列到第3行第1列"},
    {4,
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 0, 14, 15},
     {{"1", "10 ↓", "(3,2) → (4,2)", "你", "2", "3", "+2"},
      {"2", "10 ↑", "(4,2) → (3,2)", "提示", "3", "2", ""},
      {"3", "14 ←", "(4,3) → (4,2)", "你", "2", "1", ""},
      {"4", "15 ←", "(4,4) → (4,3)", "你", "1", "0", ""}},
     "10向下",
     "从第3行第2列到第4行第2列"},
};

TEST_F(TReviewTest, AGameWithADetourAndAHintRowByRowOn3x3And4x4) {
    for (const TDetourGame& game : DetourGames) {
        SCOPED_TRACE(testing::Message() << game.Width << "x" << game.Width);
        // A window of its own each, whose table nobody has read yet.
        Form.reset();
        TBoardTest::SetUp();
        Choose(game.Width);
        const TBoard start = TBoard::FromCells(game.Width, game.Start).value();
        PlayWithDetourAndHint(start, game.Width * game.Width - 3);
        const QTableWidget& grid = Grid();
        ASSERT_EQ(grid.rowCount(), 4);
        for (int row = 0; row < 4; ++row) {
            EXPECT_EQ(RowTexts(grid, row), game.Rows[static_cast<std::size_t>(row)]);
        }
        EXPECT_EQ(Summary(), QStringLiteral("开局最少2步 · 你3步 · 绕路1次，多2步 · 提示1步"));
        EXPECT_EQ(Points(Chart(), QStringLiteral("最少步数")),
                  (QList<QPointF>{{0, 2}, {1, 3}, {2, 2}, {3, 1}, {4, 0}}));
        EXPECT_EQ(Points(Chart(), QStringLiteral("理想")),
                  (QList<QPointF>{{0, 2}, {2, 0}, {4, 0}}));
        EXPECT_EQ(Points(Chart(), QStringLiteral("绕路（多2步）")), (QList<QPointF>{{1, 3}}));
        EXPECT_EQ(Points(Chart(), QStringLiteral("提示")), (QList<QPointF>{{2, 2}}));
        EXPECT_TRUE(Points(Chart(), QStringLiteral("自动完成")).isEmpty());

        // What a screen reader hears: the chart by its name and what it shows, the table as a
        // table whose cells have their column's header, the short ones in full, and the slide's
        // tile and cells in words.
        EXPECT_EQ(Chart().accessibleName(), QStringLiteral("每步之后的最少步数"));
        EXPECT_EQ(Chart().accessibleDescription(),
                  QStringLiteral(
                      "共4步，绕路1次，多走2步；开局最少需要2步；提示走了1步，自动完成走了0步"));
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&Grid());
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->role(), QAccessible::Table);
        ASSERT_NE(table->tableInterface(), nullptr);
        EXPECT_EQ(table->tableInterface()->rowCount(), 4);
        EXPECT_EQ(table->tableInterface()->columnCount(), 7);
        EXPECT_EQ(table->tableInterface()->cellAt(0, 1)->text(QAccessible::Name), game.TileWords);
        EXPECT_EQ(table->tableInterface()->cellAt(0, 2)->text(QAccessible::Name), game.CellWords);
        for (const auto& [column, header] : {std::pair{1, "滑块"}, std::pair{4, "之前的最少步数"},
                                             std::pair{5, "之后的最少步数"}}) {
            const QList<QAccessibleInterface*> headers = table->tableInterface()
                                                             ->cellAt(0, column)
                                                             ->tableCellInterface()
                                                             ->columnHeaderCells();
            // Qt makes a new header cell for each asking and keeps none: the cache takes it.
            for (QAccessibleInterface* cell : headers) {
                QAccessible::registerAccessibleInterface(cell);
            }
            ASSERT_EQ(headers.size(), 1);
            EXPECT_EQ(headers.front()->text(QAccessible::Name), QString::fromUtf8(header));
        }

        // The second row's board is the start again; Esc in the review gives the game's back.
        ClickRow(1);
        EXPECT_EQ(Shown(), start);
        EXPECT_EQ(Status(), QStringLiteral("2/4"));
        QTest::keyClick(&Grid(), Qt::Key_Escape);
        EXPECT_EQ(Shown(), Game().Board());
        EXPECT_TRUE(Shown().IsGoal());
    }
}

TEST_F(TReviewTest, ARowOrAPointShowsItsBoardUntilEscAKeyOrAClick) {
    const TBoard start = TBoard::FromCells(3, std::vector{1, 2, 3, 4, 5, 6, 0, 7, 8}).value();
    PlayWithDetourAndHint(start, 6);
    const TBoard won = Game().Board();
    ClickRow(0);
    EXPECT_EQ(Shown(), After(1));
    EXPECT_EQ(Status(), QStringLiteral("1/4"));
    EXPECT_EQ(Game().Board(), won) << "the game itself is as it was";
    QTest::keyClick(&Grid(), Qt::Key_Escape);
    EXPECT_EQ(Shown(), won);
    EXPECT_EQ(Status(), QStringLiteral("Position solved in 3 move(s)."));
    EXPECT_TRUE(Grid().selectedItems().isEmpty()) << "no row stands for the board now";

    // Enter on the current row, by the keyboard alone; the main window's Esc gives it back.
    Grid().setFocus();
    Grid().setCurrentCell(2, 0);
    QTest::keyClick(&Grid(), Qt::Key_Return);
    EXPECT_EQ(Shown(), After(3));
    EXPECT_EQ(Status(), QStringLiteral("3/4"));
    QTest::keyClick(Tile(*Form, 0), Qt::Key_Escape);
    EXPECT_EQ(Shown(), won);

    // A point of the chart: its move's board, its row chosen; a click on the board ends it and
    // slides nothing.
    auto* fewest = static_cast<QXYSeries*>(Chart().chart()->series().at(0));
    emit fewest->clicked(QPointF(1.2, 2.9));
    EXPECT_EQ(Shown(), After(1));
    EXPECT_EQ(Grid().currentRow(), 0);
    Click(7);
    EXPECT_EQ(Shown(), won);
    emit fewest->clicked(QPointF(0, 2));
    EXPECT_EQ(Shown(), start) << "the point before the first move is the start";
    Press(Qt::Key_Left);
    EXPECT_EQ(Shown(), won) << "a key gives the game back";
    EXPECT_EQ(Game().History().size(), 4u) << "neither the click nor the key slid a tile";
}

TEST_F(TReviewTest, FollowsTheGameAsItGrowsIsTakenBackAndLeavesTheBoardWhenClosed) {
    Start(TBoard::FromCells(3, std::vector{1, 2, 3, 4, 0, 5, 6, 7, 8}).value());
    Open();
    EXPECT_EQ(Grid().rowCount(), 0);
    EXPECT_FALSE(QApplication::activeWindow() == Review()) << "the keys stay with the game";
    Click(5);
    ASSERT_EQ(Grid().rowCount(), 1);
    EXPECT_EQ(Grid().item(0, 1)->text(), QStringLiteral("5 ←"));
    Press(Qt::Key_Up);
    ASSERT_EQ(Grid().rowCount(), 2);
    Action(*Form, "NUndo")->trigger();
    EXPECT_EQ(Grid().rowCount(), 1);
    Action(*Form, "NUndo")->trigger();
    EXPECT_EQ(Grid().rowCount(), 0);
    Click(3);
    ASSERT_EQ(Grid().rowCount(), 1);
    EXPECT_EQ(Grid().item(0, 1)->text(), QStringLiteral("4 →"));
    WaitForFigures();
    // A new game begins the review again.
    Action(*Form, "NNewGame")->trigger();
    EXPECT_EQ(Grid().rowCount(), 0);
    Review()->close();
    Click(Game().Board().Slides().Cell[0]);
    EXPECT_EQ(Grid().rowCount(), 0) << "a closed window follows nothing";
    Open();
    EXPECT_EQ(Grid().rowCount(), 1) << "opened again, on the game as it is";
}

TEST_F(TReviewTest, On5x5TheItemIsGreyAndSaysWhy) {
    Open();
    Choose(5);
    QAction* item = Action(*Form, "NReview");
    EXPECT_FALSE(item->isEnabled());
    EXPECT_EQ(item->statusTip(), QStringLiteral("5×5的最少步数太难算出，无法复盘"));
    EXPECT_EQ(Grid().rowCount(), 0);
    const auto* note = Review()->findChild<QLabel*>(QStringLiteral("Note"));
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), QStringLiteral("5×5的棋盘没有复盘：它的最少步数太难算出。"));
    EXPECT_EQ(Chart().accessibleDescription(), note->text());
    Choose(3);
    EXPECT_TRUE(item->isEnabled());
    EXPECT_TRUE(item->statusTip().isEmpty());
    EXPECT_FALSE(note->isVisible());
}

// The access key of an item: its letter after the "&", upper case.
QChar Key(const QAction& Item) {
    const qsizetype amp = Item.text().indexOf(QLatin1Char('&'));
    return amp >= 0 ? Item.text().at(amp + 1).toUpper() : QChar();
}

// The new items' keys clash with none in their menus, nor with the menu bar's, in both languages.
TEST_F(TReviewTest, TheNewItemsAccessKeysStayApart) {
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(":/i18n/mosaro_en.qm")));
    for (const bool inEnglish : {false, true}) {
        if (inEnglish) {
            QCoreApplication::installTranslator(&english);
            Form = std::make_unique<TForm1>();
        }
        for (const char* menu : {"NGame", "NSolution"}) {
            std::set<QChar> keys;
            for (const QAction* item : Form->findChild<QMenu*>(QLatin1String(menu))->actions()) {
                if (!Key(*item).isNull()) {
                    EXPECT_TRUE(keys.insert(Key(*item)).second) << item->text().toStdString();
                }
            }
        }
        for (const char* name : {"NReview", "NStatistics"}) {
            const QChar key = Key(*Action(*Form, name));
            EXPECT_FALSE(key.isNull()) << name;
            EXPECT_FALSE(QStringLiteral("GSAQ").contains(key)) << name << " takes a menu's key";
        }
        EXPECT_EQ(Action(*Form, "NReview")->text(),
                  inEnglish ? QStringLiteral("Re&view My Game") : QStringLiteral("复盘(&V)"));
        EXPECT_EQ(Action(*Form, "NStatistics")->text(),
                  inEnglish ? QStringLiteral("S&tatistics") : QStringLiteral("统计(&T)"));
    }
    Form.reset();
    QCoreApplication::removeTranslator(&english);
}

// Figures as the test gives them: 79 and 80 in turn by where the empty cell is, or none.
class TTestFigures final : public TKnownFigures {
public:
    std::optional<int> Fewest(const TBoard& Board) const override {
        return 79 + (Board.Blank() == 15 ? 1 : 0);
    }
};

class TReviewTexts : public testing::TestWithParam<bool> {};

// A 4x4 game of 9999 slides, tile 15 to and fro, by the player, a hint and Solve in turn: first
// with no figure known, then with every one.
TEST_P(TReviewTexts, EveryTextIsWholeAtTheLargestFigures) {
    QTranslator english;
    if (GetParam()) {
        ASSERT_TRUE(english.load(QStringLiteral(":/i18n/mosaro_en.qm")));
        QCoreApplication::installTranslator(&english);
    }
    std::vector<TSlide> slides;
    for (int slide = 0; slide < 9999; ++slide) {
        const auto by = static_cast<TSlideBy>(slide % 3);
        slides.push_back(slide % 2 == 0 ? TSlide{14, 15, by} : TSlide{15, 14, by});
    }
    TReview review(TBoard::Goal(4), slides);
    QWidget main;
    main.show();
    TFormReview form(main);
    form.ShowReview(&review, 4);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QCoreApplication::processEvents();
    auto* grid = form.findChild<QTableWidget*>(QStringLiteral("Grid"));
    EXPECT_EQ(grid->item(9998, 4)->text(), Unknown);
    EXPECT_TRUE(form.findChild<QLabel*>(QStringLiteral("Summary"))->text().contains(Unknown));
    EXPECT_EQ(Cut(form), "");

    review.Update(TTestFigures());
    form.ShowReview(&review, 4);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_EQ(grid->item(9998, 5)->text(), QStringLiteral("79"));
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("Summary"))->text(),
              GetParam() ? QStringLiteral("Start 80 · you 3333 · 4999 detours, 9998 moves · "
                                          "hints 3333 · Solve 3333")
                         : QStringLiteral("开局最少80步 · 你3333步 · 绕路4999次，多9998步 · "
                                          "提示3333步 · 自动完成3333步"));
    EXPECT_EQ(Cut(form), "");
    if (const QByteArray folder = qgetenv("MOSARO_SCREENSHOTS"); !folder.isEmpty()) {
        form.grab().save(QString::fromLocal8Bit(folder) +
                         (GetParam() ? QStringLiteral("/review-largest-en.png")
                                     : QStringLiteral("/review-largest-zh.png")));
    }
    form.ShowReview(nullptr, 5);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_EQ(Cut(form), "");
    QCoreApplication::removeTranslator(&english);
}

INSTANTIATE_TEST_SUITE_P(Languages, TReviewTexts, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& Info) {
                             return Info.param ? "English" : "Chinese";
                         });

} // namespace
