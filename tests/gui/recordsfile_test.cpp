// The records file shared by running copies of the game: each save merges into the file as it
// stands, so that no copy's wins overwrite another's.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "recordsfile.h"

namespace {

TWin Won(int Level, int Moves, int Optimum, TMilliseconds Time) {
    return TWin{Level, Moves, Optimum, Time, true, true};
}

TRecords OnDisk(const QString& Path) {
    QFile file(Path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const TRecords::TParsed parsed = TRecords::Parse(file.readAll().toStdString());
    EXPECT_FALSE(parsed.Corrupt);
    return parsed.Records;
}

// The records book on the file store: each copy's book over a file of its own name.
TRecordsBook Book(const QString& Path) {
    return TRecordsBook(std::make_unique<TRecordsFile>(Path));
}

TEST(RecordsFile, TwoStoresOnOneFileKeepEachOthersWins) {
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("records"));
    TRecordsBook first = Book(path);
    TRecordsBook second = Book(path);
    // Both read the file before either wins, as two copies started one after the other.
    first.Load();
    second.Load();
    EXPECT_TRUE(first.Troubles().empty());
    EXPECT_TRUE(second.Troubles().empty());
    first.Add(Won(1, 14, 12, 9000));
    EXPECT_TRUE(first.Save());
    second.Add(Won(1, 12, 12, 20000));
    second.Add(Won(3, 30, 22, 1000));
    EXPECT_TRUE(second.Save());
    first.Add(Won(3, 25, 22, 5000));
    EXPECT_TRUE(first.Save());

    const TRecords disk = OnDisk(path);
    EXPECT_EQ(disk.At(1), (TLevelRecord{2, TResult{0, 20000}}));
    EXPECT_EQ(disk.At(3), (TLevelRecord{2, TResult{3, 5000}}));
    EXPECT_EQ(first.Content(), disk) << "a save brings the other copy's wins in";
    // A store that has saved nothing since still shows what it knew, and its next save merges.
    EXPECT_EQ(second.Content().At(1).Won, 2);
    second.Add(Won(2, 20, 16, 100));
    EXPECT_TRUE(second.Save());
    EXPECT_TRUE(second.Troubles().empty());
    EXPECT_EQ(OnDisk(path).At(3).Won, 2);
    EXPECT_EQ(OnDisk(path).At(2).Won, 1);
}

TEST(RecordsFile, AFileTurnedForeignBetweenSavesIsLeftAlone) {
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("records"));
    TRecordsBook store = Book(path);
    store.Add(Won(1, 14, 12, 9000));
    ASSERT_TRUE(store.Save());
    ASSERT_TRUE(store.Troubles().empty());
    // A later version took the file over meanwhile.
    const QByteArray later = "mosaro-records 2\n1 1 2 9000\n";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(later);
    }
    store.Add(Won(1, 12, 12, 100));
    store.Save();
    EXPECT_FALSE(store.Troubles().empty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), later);
    EXPECT_EQ(store.Troubles(), std::vector<TFileTrouble>{TFileTrouble::Foreign});
    EXPECT_EQ(store.Content().At(1).Won, 2) << "the run's wins stay in memory";
}

} // namespace
