// Playing to get better: undo and redo, the fewest moves from here, the win against the optimum,
// levels, the game's time, records and a replay of the player's own game. The rules are the
// core's game model; these handlers show it and forward commands to it.
#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>

#include "distance.h"
#include "mainform.h"
#include "recordsfile.h"
#include "recordsform.h"
#include "settings.h"

namespace {

constexpr int TableDelay = 250; // milliseconds after the window's creation

QSettings GameSettings() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QLatin1String(ApplicationId),
                     QStringLiteral("mosaro"));
}

QAction* NewAction(QObject* Parent, const char* Name, const QString& Text) {
    auto* action = new QAction(Text, Parent);
    action->setObjectName(QLatin1String(Name));
    return action;
}

// A screen reader reads the field's text as its name, and what it is as its description.
QLabel* NewField(QStatusBar* Bar, const char* Name, const QString& Description) {
    auto* field = new QLabel(Bar);
    field->setObjectName(QLatin1String(Name));
    field->setAccessibleDescription(Description);
    field->hide();
    Bar->addPermanentWidget(field);
    return field;
}

} // namespace

void TForm1::CreateGameCommands() {
    Clock.start();
    // The table takes tens of milliseconds of a core: build it on a thread of its own once the
    // window is on screen, so that it never competes with the first paint. Whoever needs it
    // sooner builds it on first use.
    QTimer::singleShot(TableDelay, this, [this] { BuildTable(); });

    NUndo = NewAction(this, "NUndo", tr("撤销(&U)"));
    NUndo->setShortcut(QKeySequence::fromString(QStringLiteral("Ctrl+Z")));
    NRedo = NewAction(this, "NRedo", tr("重做(&R)"));
    NRedo->setShortcuts({QKeySequence::fromString(QStringLiteral("Ctrl+Y")),
                         QKeySequence::fromString(QStringLiteral("Ctrl+Shift+Z"))});
    QMenu* levels = ui.NGame->addMenu(tr("难度(&D)"));
    levels->setObjectName(QStringLiteral("NLevel"));
    levels->setFont(ui.NGame->font());
    NLevels = new QActionGroup(this);
    const int remembered =
        std::clamp(GameSettings().value(QStringLiteral("level"), ShuffleLevel).toInt(),
                   ShuffleLevel, static_cast<int>(Levels.size()) - 1);
    for (int level = 0; level < static_cast<int>(Levels.size()); ++level) {
        QAction* item =
            levels->addAction(tr("%1(&%2)").arg(TFormRecords::LevelName(level)).arg(level));
        item->setObjectName(QStringLiteral("NLevel%1").arg(level));
        item->setData(level);
        item->setCheckable(true);
        item->setChecked(level == remembered);
        NLevels->addAction(item);
        connect(item, &QAction::triggered, this, [this, item] { NLevelClick(item); });
    }
    ui.NGame->addSeparator();
    ui.NGame->addAction(NUndo);
    ui.NGame->addAction(NRedo);
    ui.NGame->addSeparator();
    NRecords = NewAction(this, "NRecords", tr("最佳成绩(&B)"));
    ui.NGame->addAction(NRecords);

    NFewest = NewAction(this, "NFewest", tr("显示最少步数(&F)"));
    NFewest->setCheckable(true);
    NFewest->setChecked(GameSettings().value(QStringLiteral("fewest"), false).toBool());
    NReplay = NewAction(this, "NReplay", tr("回放本局(&L)"));
    ui.NSolution->addSeparator();
    ui.NSolution->addAction(NFewest);
    ui.NSolution->addAction(NReplay);

    FewestText = NewField(ui.StatusBar1, "FewestText", tr("最少步数"));
    TimeText = NewField(ui.StatusBar1, "TimeText", tr("用时"));
    ResultText = NewField(ui.StatusBar1, "ResultText", tr("本局比较"));
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(1000);
    Timer3 = new QTimer(this);
    Timer3->setObjectName(QStringLiteral("Timer3"));
    Timer3->setInterval(Timer1->interval());

    connect(NUndo, &QAction::triggered, this, [this] { NUndoClick(NUndo); });
    connect(NRedo, &QAction::triggered, this, [this] { NRedoClick(NRedo); });
    connect(NFewest, &QAction::triggered, this, [this] { NFewestClick(NFewest); });
    connect(NRecords, &QAction::triggered, this, [this] { NRecordsClick(NRecords); });
    connect(NReplay, &QAction::triggered, this, [this] { NReplayClick(NReplay); });
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2Timer(Timer2); });
    connect(Timer3, &QTimer::timeout, this, [this] { Timer3Timer(Timer3); });
    // A solve's start disables the board before it marks itself running: look again on opening.
    connect(ui.NGame, &QMenu::aboutToShow, this, [this] { UpdateGameCommands(); });
    connect(ui.NSolution, &QMenu::aboutToShow, this, [this] { UpdateGameCommands(); });
}

void TForm1::BuildTable() {
    if (TableBuilder.joinable()) {
        return;
    }
    TableBuilder = std::jthread([this] {
        TDistanceTable::Get();
        // The fewest-moves field waits for the table rather than the window for it.
        QMetaObject::invokeMethod(
            this, [this] { ShowGameFields(Drawn); }, Qt::QueuedConnection);
    });
}

void TForm1::UpdateGameCommands() {
    if (NUndo == nullptr) {
        return;
    }
    const bool free = !Solving && ReplayStep < 0;
    NUndo->setEnabled(free && Game.CanUndo());
    NRedo->setEnabled(free && Game.CanRedo());
    NReplay->setEnabled(free && Game.CanUndo());
}

void TForm1::NUndoClick(QObject* /*Sender*/) {
    if (Closed || Solving || ReplayStep >= 0 || !Game.Undo()) {
        return;
    }
    ShowGame();
    BoardChanged();
}

void TForm1::NRedoClick(QObject* /*Sender*/) {
    if (Closed || Solving || ReplayStep >= 0 || !Game.Redo(Now())) {
        return;
    }
    ShowGame();
    BoardChanged();
}

void TForm1::NFewestClick(QObject* /*Sender*/) {
    GameSettings().setValue(QStringLiteral("fewest"), NFewest->isChecked());
    ShowGameFields(Drawn);
}

void TForm1::NLevelClick(QObject* Sender) {
    if (Closed) {
        return;
    }
    Level = static_cast<QAction*>(Sender)->data().toInt();
    GameSettings().setValue(QStringLiteral("level"), Level);
    // Choosing a level starts its game, as New Game would; not while a solve runs.
    if (ui.NNewGame->isEnabled()) {
        NNewGameClick(Sender);
    }
}

// The fields beside the status text, for the cells the board shows.
void TForm1::ShowGameFields(const TCells& Shown) {
    if (FewestText == nullptr) {
        return;
    }
    FewestText->setVisible(NFewest->isChecked());
    if (NFewest->isChecked()) {
        if (TDistanceTable::Ready()) {
            FewestText->setText(tr("最少%1步").arg(TDistanceTable::Get().Distance(Shown)));
        } else {
            FewestText->setText(tr("最少…步"));
            BuildTable();
        }
    }
    UpdateGameCommands();
    if (Game.Won() && !Recorded) {
        GameWon();
    }
    ResultText->setVisible(Game.Won());
    // The won game's time goes into its comparison: the status text keeps its room.
    const bool timed = GameLevel != ShuffleLevel;
    TimeText->setVisible(timed && !Game.Won());
    Timer2Timer(this);
    if (timed && Game.Clock().Running() && !Timer2->isActive()) {
        Timer2->start();
    }
}

void TForm1::Timer2Timer(QObject* /*Sender*/) {
    const QString text = TFormRecords::TimeText(Game.Clock().Elapsed(Now()));
    if (TimeText->text() != text) {
        TimeText->setText(text);
    }
    if (!Game.Clock().Running()) {
        Timer2->stop();
    }
}

// The win against the optimum; a level's win goes into the records.
void TForm1::GameWon() {
    Recorded = true;
    const int optimum = TDistanceTable::Get().Distance(Game.Start());
    ResultText->setText(
        tr("最少%1 用%2 提示%3").arg(optimum).arg(Game.MoveCount()).arg(Game.Hints()));
    QString sentence = tr("开局最少需要%1步，你用了%2步，提示%3步")
                           .arg(optimum)
                           .arg(Game.MoveCount())
                           .arg(Game.Hints());
    if (GameLevel != ShuffleLevel) {
        sentence += tr("，用时%1").arg(TFormRecords::TimeText(Game.Clock().Elapsed(Now())));
    }
    ResultText->setAccessibleDescription(sentence);
    ResultText->setToolTip(sentence);
    if (GameLevel == ShuffleLevel) {
        return;
    }
    SayOnce(RecordsFile().Load());
    Records->Records.AddWin(GameLevel, Game.MoveCount(), optimum, Game.Hints(),
                            Game.Clock().Elapsed(Now()));
    SayOnce(Records->Save());
}

// Read on first need only: a game that is never won at a level never touches the file.
TRecordsFile& TForm1::RecordsFile() {
    if (!Records) {
        Records = std::make_unique<TRecordsFile>(TRecordsFile::DefaultPath());
    }
    return *Records;
}

void TForm1::SayOnce(const QString& Problem) {
    if (Problem.isEmpty() || ProblemSaid) {
        return;
    }
    ProblemSaid = true;
    ui.StatusBar1->showMessage(Problem);
}

void TForm1::NRecordsClick(QObject* /*Sender*/) {
    if (Closed) {
        return;
    }
    const QString problem = RecordsFile().Load();
    SayOnce(problem);
    auto* form = findChild<TFormRecords*>(QStringLiteral("FormRecords"));
    if (form == nullptr) {
        form = new TFormRecords(this);
    }
    form->ShowRecords(Records->Records, problem);
    form->show();
    form->raise();
}

// The replay shows the game's slides from its start at the playback's pace; the game itself
// stays as it is.
void TForm1::NReplayClick(QObject* /*Sender*/) {
    if (Closed || Solving || !Game.CanUndo()) {
        return;
    }
    StopPlayback();
    ReplayStep = 0;
    EnableControls(false);
    ShowPosition(TMove(Game.Replayed(0)));
    SetStatusText(QStringLiteral("0/%1").arg(Game.History().size()));
    Timer3->start();
}

void TForm1::Timer3Timer(QObject* /*Sender*/) {
    const std::vector<TSlide>& slides = Game.History();
    if (Closed || ReplayStep < 0) {
        Timer3->stop();
        return;
    }
    ++ReplayStep;
    ShowPosition(TMove(Game.Replayed(static_cast<std::size_t>(ReplayStep))));
    SetStatusText(QStringLiteral("%1/%2").arg(ReplayStep).arg(slides.size()));
    if (ReplayStep >= static_cast<int>(slides.size())) {
        Timer3->stop();
        ReplayStep = -1;
        EnableControls(true);
    }
}

// Ends a replay under way and shows the game's board again.
void TForm1::StopReplay() {
    if (ReplayStep < 0) {
        return;
    }
    Timer3->stop();
    ReplayStep = -1;
    EnableControls(true);
    ShowGame();
}
