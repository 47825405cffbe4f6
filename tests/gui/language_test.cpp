// The windows' language: chosen from the user's interface languages, English on an English
// desktop and today's Chinese captions everywhere else, Qt's own strings included.
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "translations.h"

namespace {

using TTexts = std::map<QString, QString>;

// ChooseLanguage is called directly here, with no window or process, so a failure points at the
// choice itself and not at how the environment is read. The test further down covers the whole way
// from the variables to the captions.
TEST(ChooseLanguage, EnglishOnlyWhenItComesBeforeChinese) {
    // The lists are in order of preference, and languages that are neither English nor Chinese are
    // passed over. So de, en, zh-CN gives English because en is the first of the two to appear,
    // while fr, zh-CN, en gives Chinese. A list with neither, or an empty one, falls back to
    // Chinese.
    const struct {
        QStringList UiLanguages;
        TLanguage Expected;
    } Cases[] = {
        {{"en-US", "en-Latn-US", "en"}, TLanguage::English},
        {{"en-GB", "zh-CN"}, TLanguage::English},
        {{"de", "en", "zh-CN"}, TLanguage::English},
        {{"zh-CN", "zh-Hans-CN", "zh", "en", "en-US"}, TLanguage::Chinese},
        {{"zh-TW"}, TLanguage::Chinese},
        {{"fr", "zh-CN", "en"}, TLanguage::Chinese},
        {{"de-DE", "de"}, TLanguage::Chinese},
        {{"C"}, TLanguage::Chinese},
        {{"xx", "C"}, TLanguage::Chinese},
        {{}, TLanguage::Chinese},
    };
    // The joined list goes into the failure message, since the cases have no names of their own.
    for (const auto& Case : Cases) {
        EXPECT_EQ(ChooseLanguage(Case.UiLanguages), Case.Expected)
            << Case.UiLanguages.join(QLatin1Char(',')).toStdString();
    }
}

// Line breaks are written as a backslash and an n, two characters, because the program reports
// each text on a single line. This string must stay above the table that uses it: objects at this
// level are initialised in the order they are defined.
const QString ChineseRules =
    QStringLiteral("数字拼盘拼盘游戏是一有趣的智力游戏。窗体上8个标有数\\n"
                   "字的按钮的位置将随机摆放(窗体上一共有9个可放置按钮的\\n"
                   "位置),单击和空位相邻的按钮，该按钮将可移动到当前的空\\n"
                   "位上。\\n\\n"
                   "该数字拼盘的游戏规则是，当将窗体上的按钮按顺序排列好\\n"
                   "即算完成。\\n\\n"
                   "移动按钮的次数越少，你的技术就越高。");

// The captions today, as they must stay in Chinese.
const TTexts Chinese = {
    {"Form1.windowTitle", "Mosaro游戏(3x3 数字版)"},
    {"Form1/MainMenu1.items", "游戏(&G)|答案(&S)|关于(&A)|退出(&Q)"},
    {"Form1/NGame.items", "新游戏|大小(&Z)|难度(&D)|撤销(&U)|重做(&R)|最佳成绩(&B)|统计(&T)|"
                          "复制局面(&C)|粘贴局面(&P)|输入局面(&E)…|保留未完成的棋局(&K)"},
    {"Form1/NSolution.items",
     "显示求解过程(&P)|移动下一步|自动完成|显示最少步数(&F)|回放本局(&L)|复盘(&V)"},
    {"Form1/SimpleText.text", "Move: 0"},
    {"Form1/Button5.accessibleDescription", "第2行，第2列"},
    {"Form1/Panel4.accessibleDescription", "棋盘"},
    {"Form2.windowTitle", "求解..."},
    {"Form2/Label1.text", "请等待..."},
    {"Form2/Label2.text", "运算:"},
    {"Form2/Label4.text", "移动:"},
    {"Form2/Label6.text", "时间"},
    {"Form2/Button1.text", "隐藏"},
    {"Form2/Button1.text.running", "取消"},
    {"Form2/Button1.text.stopped", "关闭"},
    {"FormAbout.windowTitle", "关于"},
    {"FormAbout/Label1.text", "Mosaro游戏(3x3 数字版)"},
    {"FormAbout/Label2.text", "(Ver 2.5)"},
    {"FormAbout/Label5.text", "主页:"},
    {"FormAbout/Label6.text", "邮箱:"},
    {"FormAbout/Button1.text", "关闭"},
    {"FormAbout/Memo2.plainText", ChineseRules},
};

// The keys are the same as in the Chinese table, so either language is checked on the same
// captions. Add a new key to both, or it is checked in one language only.
const TTexts English = {
    {"Form1.windowTitle", "Mosaro Game (3x3 Numbers)"},
    {"Form1/MainMenu1.items", "&Game|&Solution|&About|&Quit"},
    {"Form1/NGame.items", "&New Game|Si&ze|&Difficulty|&Undo|&Redo|&Best Results|S&tatistics|"
                          "&Copy Position|&Paste Position|&Enter Position…|&Keep Unfinished Games"},
    {"Form1/NSolution.items",
     "Show &Progress|Next &Move|&Solve|Show &Fewest Moves|Rep&lay My Game|Re&view My Game"},
    {"Form1/SimpleText.text", "Move: 0"},
    {"Form1/Button5.accessibleDescription", "Row 2, column 2"},
    {"Form1/Panel4.accessibleDescription", "Board"},
    {"Form2.windowTitle", "Solving..."},
    {"Form2/Label1.text", "Please wait..."},
    {"Form2/Label2.text", "Moves evaluated:"},
    {"Form2/Label4.text", "Moves to go:"},
    {"Form2/Label6.text", "Time:"},
    {"Form2/Button1.text", "Hide"},
    {"Form2/Button1.text.running", "Cancel"},
    {"Form2/Button1.text.stopped", "Close"},
    {"FormAbout.windowTitle", "About"},
    {"FormAbout/Label1.text", "Mosaro Game (3x3 Numbers)"},
    {"FormAbout/Label2.text", "(Ver 2.5)"},
    {"FormAbout/Label5.text", "Home page:"},
    {"FormAbout/Label6.text", "E-mail:"},
    {"FormAbout/Button1.text", "Close"},
    {"FormAbout/Memo2.plainText",
     "The number puzzle is an entertaining game of wits. The eight numbered tiles lie on the "
     "board in random places (the board has room for nine). Click a tile next to the empty "
     "space, and it slides into that space.\\n\\nThe puzzle is solved when the tiles stand in "
     "order.\\n\\nThe fewer moves you make, the greater your skill."},
};

// What the windows showed in one run of the program's start-up.
struct TShown {
    // Keyed as in the two tables above; it may hold more keys than they do.
    TTexts Texts;
    QStringList Faults; // the "clipped" and "overlaps" lines
};

// Runs the windows in a process of their own whose locale variables are exactly Variables.
TShown Show(const std::vector<std::pair<const char*, const char*>>& Variables) {
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    // These are taken out first because an inherited LC_ALL or LANGUAGE would override the LANG a
    // case sets, and the case with no variables would otherwise run in the tester's own language.
    for (const char* Name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        Environment.remove(QString::fromLatin1(Name));
    }
    for (const auto& [Name, Value] : Variables) {
        Environment.insert(QString::fromLatin1(Name), QString::fromUtf8(Value));
    }
    Environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess Program;
    Program.setProcessEnvironment(Environment);
    // Error output goes straight through to this program's own, which leaves standard output with
    // nothing but the lines parsed below.
    Program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    Program.start(QStringLiteral(MOSARO_WINDOW_TEXTS), {});
    TShown Shown;
    // Waiting fails on a program that never started as well as on one still running after 30
    // seconds. The exit code means something only after a normal exit, so it is tested last.
    if (!Program.waitForFinished(30000) || Program.exitStatus() != QProcess::NormalExit ||
        Program.exitCode() != 0) {
        // An ASSERT macro cannot be used in a function that returns a value, so the failure is
        // added by hand and an empty result returned. The caller then stops at its first missing
        // key.
        ADD_FAILURE() << "window_texts did not end well: " << Program.errorString().toStdString();
        return Shown;
    }
    const QStringList Lines =
        QString::fromUtf8(Program.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString& Line : Lines) {
        const QString Key = Line.section(QLatin1Char('\t'), 0, 0);
        // Everything after the first tab belongs to the text, further tabs included.
        const QString Text = Line.section(QLatin1Char('\t'), 1);
        if (Key == QLatin1String("clipped") || Key == QLatin1String("overlaps")) {
            // The whole line is kept, key included, so the failure message tells the kind of
            // fault.
            Shown.Faults << Line;
        } else if (!Key.isEmpty()) {
            // The empty piece after the last line break has no key and is skipped; a key reported
            // twice keeps its later text.
            Shown.Texts[Key] = Text;
        }
    }
    return Shown;
}

// Each menu's access keys: one per item, none twice in the same menu.
void ExpectAccessKeys(const QString& Items) {
    QSet<QChar> Keys;
    for (const QString& Item : Items.split(QLatin1Char('|'))) {
        // Takes the character after the ampersand: "Si&ze" gives z and "&New Game" gives n.
        const QRegularExpressionMatch Key =
            QRegularExpression(QStringLiteral("&([^&])")).match(Item);
        // A failed ASSERT leaves only this function, so the remaining items of this menu go
        // unchecked but the caller carries on with the next menu.
        ASSERT_TRUE(Key.hasMatch()) << Item.toStdString() << " has no access key";
        EXPECT_FALSE(Keys.contains(Key.captured(1).toLower().front()))
            << Item.toStdString() << " takes an access key already taken in "
            << Items.toStdString();
        // Stored in lower case because access keys ignore case: "&Save" and "Clo&se" would clash.
        Keys.insert(Key.captured(1).toLower().front());
    }
}

TEST(LanguageOfTheWindows, FollowsTheEnvironment) {
    const struct {
        const char* Name;
        std::vector<std::pair<const char*, const char*>> Variables;
        TLanguage Expected;
    } Cases[] = {
        {"LANG English", {{"LANG", "en_US.UTF-8"}}, TLanguage::English},
        {"LANGUAGE English over LANG Chinese",
         {{"LANGUAGE", "en"}, {"LANG", "zh_CN.UTF-8"}},
         TLanguage::English},
        {"LANGUAGE German, then English", {{"LANGUAGE", "de:en:zh_CN"}}, TLanguage::English},
        {"LANG Chinese", {{"LANG", "zh_CN.UTF-8"}}, TLanguage::Chinese},
        {"LANGUAGE Chinese, then English",
         {{"LANGUAGE", "zh_CN:en"}, {"LANG", "en_US.UTF-8"}},
         TLanguage::Chinese},
        {"LANG C", {{"LANG", "C"}}, TLanguage::Chinese},
        {"LC_ALL POSIX over LANG English",
         {{"LC_ALL", "POSIX"}, {"LANG", "en_US.UTF-8"}},
         TLanguage::Chinese},
        {"no locale variables", {}, TLanguage::Chinese},
        {"LANG of an unknown language", {{"LANG", "xx_YY.UTF-8"}}, TLanguage::Chinese},
        {"LANGUAGE German only", {{"LANGUAGE", "de"}, {"LANG", "de_DE.UTF-8"}}, TLanguage::Chinese},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // Not const, because the lookup of the context menu below uses operator[], which adds an
        // empty text for a missing key; the check on that text then fails.
        TShown Shown = Show(Case.Variables);
        const bool InEnglish = Case.Expected == TLanguage::English;
        // Only keys in the table are compared, so a text the program reports beyond them does not
        // fail here.
        for (const auto& [Key, Text] : InEnglish ? English : Chinese) {
            const auto Found = Shown.Texts.find(Key);
            // Stops the whole test, later cases included, since the iterator must not be read when
            // the key is missing.
            ASSERT_NE(Found, Shown.Texts.end()) << Key.toStdString();
            EXPECT_EQ(Found->second, Text) << Key.toStdString();
        }
        EXPECT_TRUE(Shown.Faults.isEmpty()) << Shown.Faults.join(QLatin1Char('\n')).toStdString();
        // Qt's own strings go with ours.
        const QString QtMenu = Shown.Texts["FormAbout/Memo2.contextMenu"];
        EXPECT_TRUE(QtMenu.contains(InEnglish ? "Select All" : "全选")) << QtMenu.toStdString();
        // The remaining checks hold for English only: the Chinese captions contain Han characters,
        // and some of their menu items, such as 移动下一步, have no access key.
        if (!InEnglish) {
            continue;
        }
        // Nothing is left in Chinese, a text the tables above do not know included.
        for (const auto& [Key, Text] : Shown.Texts) {
            EXPECT_FALSE(Text.contains(QRegularExpression(QStringLiteral("\\p{Han}"))))
                << Key.toStdString() << ": " << Text.toStdString();
        }
        // Every menu and the menu bar, menus added later included.
        for (const auto& [Key, Text] : Shown.Texts) {
            if (Key.endsWith(QLatin1String(".items"))) {
                // Failures inside the helper are reported at its own lines, so the trace is what
                // names the menu.
                SCOPED_TRACE(Key.toStdString());
                ExpectAccessKeys(Text);
            }
        }
    }
}

} // namespace
