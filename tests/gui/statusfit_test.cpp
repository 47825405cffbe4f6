// Every text of the status bar is drawn whole, at the largest figures a game shows and with every
// word about the records file, on an English and on a Chinese desktop; and with none of the new
// fields shown the window keeps its size.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTranslator>
#include <gtest/gtest.h>

#include <memory>

#include "boardfixture.h"
#include "recordsfile.h"
#include "statusfields.h"

namespace {

// The largest figures: a four-digit count of moves and of hints, ten hours less a second, and a
// fewest-moves figure of three digits, as the larger boards will show.
constexpr int MostMoves = 9999;
constexpr int MostFewest = 208;
constexpr TMilliseconds MostTime = (10 * 3600 - 1) * 1000;

void Write(const QString& Path, const QByteArray& Text) {
    QFile file(Path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(Text);
}

// What the records file can say, each from a file in that state: damaged and then not saved,
// not ours, not readable.
QStringList RecordsWords() {
    const QTemporaryDir folder;
    const QString damaged = folder.filePath(QStringLiteral("damaged"));
    Write(damaged, "mosaro-records 1\nnot a record\n");
    // A folder where the lock file should go stops the save, even for the superuser.
    QDir().mkpath(damaged + QStringLiteral(".lock"));
    const QString foreign = folder.filePath(QStringLiteral("foreign"));
    Write(foreign, "mosaro-records 2\n");
    const QString unreadable = folder.filePath(QStringLiteral("unreadable"));
    QDir().mkpath(unreadable);
    QStringList words;
    for (const QString& path : {damaged, foreign, unreadable}) {
        TRecordsBook book(std::make_unique<TRecordsFile>(path));
        book.Add(TWin{1, 20, 12, 1000, true, true});
        book.Save();
        words << RecordsTroublesText(book.Troubles());
    }
    return words;
}

// Where the text runs past its label, or the label past the window: none when all is whole.
std::string Clipped(const TForm1& Form) {
    std::string clipped;
    for (const QLabel* label : Form.findChild<QStatusBar*>()->findChildren<QLabel*>()) {
        if (!label->isVisible()) {
            continue;
        }
        const QRect room = label->contentsRect();
        const QFontMetrics metrics = label->fontMetrics();
        const bool whole = label->wordWrap()
                               ? label->heightForWidth(label->width()) <= label->height()
                               : metrics.horizontalAdvance(label->text()) <= room.width() &&
                                     metrics.height() <= room.height();
        const QRect shown(label->mapTo(&Form, QPoint(0, 0)), label->size());
        if (!whole || !Form.rect().contains(shown)) {
            clipped += label->objectName().toStdString() + " \"" + label->text().toStdString() +
                       "\" in " + std::to_string(room.width()) + "x" +
                       std::to_string(room.height()) + "; ";
        }
    }
    return clipped;
}

class TStatusFit : public TBoardTest, public testing::WithParamInterface<bool> {
public:
    void SetUp() override {
        if (GetParam()) {
            English = std::make_unique<QTranslator>();
            ASSERT_TRUE(English->load(QStringLiteral(":/i18n/mosaro_en.qm")));
            QCoreApplication::installTranslator(English.get());
        }
        TBoardTest::SetUp();
        Fields = Form->findChild<TStatusFields*>();
        ASSERT_NE(Fields, nullptr);
    }
    void TearDown() override {
        Form.reset();
        if (English) {
            QCoreApplication::removeTranslator(English.get());
        }
    }
    // The fields at their largest, with Words beneath them, laid out as before the next paint.
    // No timer runs meanwhile: the window's own refresh would put back the game's fields.
    void ShowLargest(const QString& Words) {
        Fields->Text().setText(
            QCoreApplication::translate("TForm1", "Position solved in %1 move(s).").arg(MostMoves));
        Fields->ShowFewest(MostFewest);
        Fields->ShowTime(MostTime);
        Fields->ShowResult(MostFewest, MostMoves, MostMoves, MostTime);
        Fields->Say(Words);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }

    std::unique_ptr<QTranslator> English;
    TStatusFields* Fields = nullptr;
};

TEST_P(TStatusFit, EveryFieldIsWholeAtTheLargestFigures) {
    const QSize plain = Form->size();
    EXPECT_EQ(Form->findChild<QStatusBar*>()->height(), 19);
    QStringList notices = RecordsWords();
    notices.prepend(QString());
    for (const QString& words : notices) {
        ShowLargest(words);
        EXPECT_EQ(Clipped(*Form), "") << words.toStdString();
        EXPECT_GT(Form->height(), plain.height());
        EXPECT_EQ(Form->width(), plain.width());
        for (const char* name : {"FewestText", "TimeText", "ResultText"}) {
            EXPECT_TRUE(Form->findChild<QLabel*>(QLatin1String(name))->isVisible()) << name;
        }
    }
    if (const QByteArray folder = qgetenv("MOSARO_SCREENSHOTS"); !folder.isEmpty()) {
        Form->grab().save(QString::fromLocal8Bit(folder) + (GetParam()
                                                                ? QStringLiteral("/fit-en.png")
                                                                : QStringLiteral("/fit-zh.png")));
    }
    // Without them the window is as it always was.
    Fields->Say({});
    Fields->HideFewest();
    Fields->HideTime();
    Fields->HideResult();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_EQ(Form->size(), plain);
    EXPECT_EQ(Form->findChild<QStatusBar*>()->height(), 19);
}

INSTANTIATE_TEST_SUITE_P(Languages, TStatusFit, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& Info) {
                             return Info.param ? "English" : "Chinese";
                         });

} // namespace
