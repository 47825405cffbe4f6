// The window without a sound pattern table file: it starts as ever, says why its 4x4 answers wait
// while the tables are built in memory, keeps a win that came meanwhile, and answers as ever once
// the tables are there.
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMutex>
#include <QTemporaryDir>
#include <QTranslator>

#include <random>

#include "boardfixture.h"
#include "boards.h"
#include "gamesettings.h"
#include "manhattan_search.h"
#include "records.h"
#include "settings.h"
#include "solve.h"

namespace {

// The store's thread warns; the test reads on its own.
QMutex WarningsLock;
QStringList Warnings;

void Keep(QtMsgType Type, const QMessageLogContext& /*Context*/, const QString& Message) {
    if (Type == QtWarningMsg && Message.startsWith(QLatin1String("mosaro:"))) {
        const QMutexLocker hold(&WarningsLock);
        Warnings << Message;
    }
}

QString FirstWarning() {
    const QMutexLocker hold(&WarningsLock);
    return Warnings.value(0);
}

class TMissingTablesTest : public TBoardTest {
public:
    static void SetUpTestSuite() {
        // The file chosen is the only one looked at: a damaged one here, and no other.
        static QTemporaryDir folder;
        const QString damaged = folder.filePath(QStringLiteral("patterns4.bin"));
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("damaged");
        file.close();
        qputenv("MOSARO_PATTERN_FILE", damaged.toLocal8Bit());
        qInstallMessageHandler(Keep);
    }

    void SetUp() override {
        GameSettings().clear();
        TBoardTest::SetUp();
    }

    const TGame& Game() const { return TForm1Probe::Game(*Form); }
    QString Field(const char* Name) const {
        const auto* field = Form->findChild<QLabel*>(QLatin1String(Name));
        return field->isVisible() ? field->text() : QString();
    }
    static bool RunUntil(const std::function<bool()>& Done, int Milliseconds) {
        QDeadlineTimer deadline(Milliseconds);
        while (!Done() && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return Done();
    }
};

QByteArray RecordsOnDisk() {
    QFile file(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + QLatin1Char('/') +
               QLatin1String(ApplicationId) + QStringLiteral("/records-4x4"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(TMissingTablesTest, TheGameStartsSaysWhyAndAnswersOnceTheTablesAreBuilt) {
    Action(*Form, "NSize4")->trigger();
    Action(*Form, "NFewest")->trigger();
    ASSERT_EQ(Game().Width(), 4);
    // A hint asked for before the tables were: they are asked for at once, and once the store
    // has found no file, the status says that they are being built, not only "Please wait...".
    Press(Qt::Key_M, Qt::ControlModifier);
    ASSERT_TRUE(RunUntil([] { return !FirstWarning().isEmpty(); }, 10000));
    EXPECT_TRUE(FirstWarning().contains(QStringLiteral("building the tables in memory")))
        << FirstWarning().toStdString();
    QCoreApplication::processEvents();
    ASSERT_FALSE(TPatternStore::Ready()) << "the build takes seconds";
    EXPECT_EQ(Status(), QStringLiteral("正在建立求解用的表，需要几秒钟…"));
    Press(Qt::Key_Escape);
    ASSERT_TRUE(RunUntil([this] { return Status() == QStringLiteral("Break requested."); }, 5000));

    // A win while they are built: the result has no optimum yet, and the records wait for it.
    TForm1Probe::SetBoard(*Form, BlankAt(4, 14));
    EXPECT_EQ(Field("FewestText"), QStringLiteral("最少…步")) << "the figure is coming";
    Click(10);
    Click(14);
    Click(15);
    ASSERT_TRUE(Game().Won());
    EXPECT_EQ(Field("ResultText"), QStringLiteral("你3步 · 提示0步"));
    EXPECT_TRUE(RecordsOnDisk().isEmpty());

    // A level's game asked for meanwhile is the even draw, and says so, whole in both languages;
    // New Game never waits for the tables: each press is a new board at once.
    Action(*Form, "NLevel2")->trigger();
    const QString evenDraw = QStringLiteral("随机局面：难度局面要等求解用的表建好");
    EXPECT_EQ(Status(), evenDraw);
    EXPECT_EQ(Game().Level(), ShuffleLevel) << "an even draw, not a game of the level";
    const auto* status = Form->findChild<QLabel*>(QStringLiteral("SimpleText"));
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(":/i18n/mosaro_en.qm")));
    for (const QString& text : {evenDraw, english.translate("TForm1", evenDraw.toUtf8())}) {
        EXPECT_FALSE(text.isEmpty());
        EXPECT_LE(status->fontMetrics().horizontalAdvance(text), status->contentsRect().width())
            << text.toStdString() << " is cut";
    }
    for (int press = 0; press < 20; ++press) {
        const TBoard before = Game().Board();
        Press(Qt::Key_N, Qt::ControlModifier);
        EXPECT_NE(Game().Board(), before) << "press " << press << " waited";
        EXPECT_EQ(Status(), evenDraw);
    }
    ASSERT_FALSE(TPatternStore::Ready());

    // A hint asked for meanwhile says why it waits.
    std::mt19937 random(4);
    TForm1Probe::SetBoard(*Form, Shuffle(TBoard::Goal(4), 24, random));
    const TBoard start = Game().Board();
    const int fewest = ManhattanOptimum(start);
    Press(Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(Status(), QStringLiteral("正在建立求解用的表，需要几秒钟…"));

    // Once built, the hint is a step of a fewest-moves solution and the field tells the figure.
    ASSERT_TRUE(RunUntil([this] { return Game().Hints() == 1; }, 840000)) << "no hint came";
    EXPECT_NE(Status(), evenDraw);
    EXPECT_TRUE(TPatternStore::Origin().starts_with("built in memory"));
    EXPECT_EQ(ManhattanOptimum(Game().Board()), fewest - 1);
    EXPECT_TRUE(RunUntil(
        [&] { return Field("FewestText") == QStringLiteral("最少%1步").arg(fewest - 1); }, 20000))
        << Field("FewestText").toStdString();

    // The win before them was kept when the next game began: counted, with nothing to compare.
    const TRecords::TParsed kept = TRecords::Parse(RecordsOnDisk().toStdString());
    EXPECT_FALSE(kept.Corrupt);
    EXPECT_EQ(kept.Records.At(ShuffleLevel).Won, 1);
    EXPECT_FALSE(kept.Records.At(ShuffleLevel).Best);
}

} // namespace
