<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>TBoardView</name>
    <message>
        <source>空</source>
        <translation>Empty</translation>
    </message>
    <message>
        <source>第%1行，第%2列</source>
        <translation>Row %1, column %2</translation>
    </message>
    <message>
        <source>，</source>
        <comment>between the rows of the board</comment>
        <translation>, </translation>
    </message>
    <message>
        <source>棋盘</source>
        <translation>Board</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Mosaro游戏(3x3 数字版)</source>
        <translation>Mosaro Game (3x3 Numbers)</translation>
    </message>
    <message>
        <source>游戏(&amp;G)</source>
        <translation>&amp;Game</translation>
    </message>
    <message>
        <source>新游戏</source>
        <translation>&amp;New Game</translation>
    </message>
    <message>
        <source>答案(&amp;S)</source>
        <translation>&amp;Solution</translation>
    </message>
    <message>
        <source>关于(&amp;A)</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>退出(&amp;Q)</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>显示求解过程(&amp;P)</source>
        <translation>Show &amp;Progress</translation>
    </message>
    <message>
        <source>移动下一步</source>
        <translation>Next &amp;Move</translation>
    </message>
    <message>
        <source>自动完成</source>
        <translation>&amp;Solve</translation>
    </message>
    <message>
        <source>Position solved in %1 move(s).</source>
        <translation>Position solved in %1 move(s).</translation>
    </message>
    <message>
        <source>Move: %1</source>
        <translation>Move: %1</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Please wait...</translation>
    </message>
    <message>
        <source>Cannot solve position.</source>
        <translation>Cannot solve position.</translation>
    </message>
    <message>
        <source>Break requested.</source>
        <translation>Break requested.</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>主页:</source>
        <translation>Home page:</translation>
    </message>
    <message>
        <source>邮箱:</source>
        <translation>E-mail:</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Solve failed.</source>
        <translation>Solve failed.</translation>
    </message>
    <message>
        <source>%1(&amp;%2)</source>
        <translation>&amp;%2 %1</translation>
    </message>
    <message>
        <source>难度(&amp;D)</source>
        <translation>&amp;Difficulty</translation>
    </message>
    <message>
        <source>撤销(&amp;U)</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>重做(&amp;R)</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>最佳成绩(&amp;B)</source>
        <translation>&amp;Best Results</translation>
    </message>
    <message>
        <source>显示最少步数(&amp;F)</source>
        <translation>Show &amp;Fewest Moves</translation>
    </message>
    <message>
        <source>回放本局(&amp;L)</source>
        <translation>Rep&amp;lay My Game</translation>
    </message>
    <message>
        <source>Mosaro游戏(%1x%1 数字版)</source>
        <translation>Mosaro Game (%1x%1 Numbers)</translation>
    </message>
    <message>
        <source>大小(&amp;Z)</source>
        <translation>Si&amp;ze</translation>
    </message>
    <message>
        <source>&amp;%1×%1</source>
        <translation>&amp;%1×%1</translation>
    </message>
    <message>
        <source>5×5的最少步数太难算出，无法显示</source>
        <translation>The fewest moves of a 5×5 board are beyond reach</translation>
    </message>
    <message>
        <source>难度只用于3×3和4×4的棋盘</source>
        <translation>Levels are for the 3×3 and 4×4 boards only</translation>
    </message>
    <message>
        <source>数字拼盘拼盘游戏是一有趣的智力游戏。窗体上%1个标有数字的按钮的位置将随机摆放(窗体上一共有%2个可放置按钮的位置),单击和空位相邻的按钮，该按钮将可移动到当前的空位上。

该数字拼盘的游戏规则是，当将窗体上的按钮按顺序排列好即算完成。

移动按钮的次数越少，你的技术就越高。</source>
        <translation>The number puzzle is an entertaining game of wits. The %1 numbered tiles lie on the board in random places (the board has room for %2). Click a tile next to the empty space, and it slides into that space.

The puzzle is solved when the tiles stand in order.

The fewer moves you make, the greater your skill.</translation>
    </message>
    <message>
        <source>正在建立求解用的表，需要几秒钟…</source>
        <translation>Building the solver&apos;s tables, a few seconds...</translation>
    </message>
    <message>
        <source>仍在求解…按Esc键可中断。</source>
        <translation>Still searching... Esc breaks the search.</translation>
    </message>
    <message>
        <source>%1，一个好的解法，但不是最少步数</source>
        <translation>%1, a good solution, not the fewest</translation>
    </message>
    <message>
        <source>最佳成绩</source>
        <translation>Best Results</translation>
    </message>
    <message>
        <source>这次赢下的局没能存进成绩记录。</source>
        <translation>The games won this time could not be put in the records.</translation>
    </message>
    <message>
        <source>随机局面：难度局面要等求解用的表建好</source>
        <translation>An even draw: the levels wait for the solver&apos;s tables.</translation>
    </message>
    <message>
        <source>你的局面：已走%1步</source>
        <translation>Your position: move %1</translation>
    </message>
    <message>
        <source>你的局面：%1步完成</source>
        <translation>Your position solved in %1 move(s).</translation>
    </message>
    <message>
        <source>复制局面(&amp;C)</source>
        <translation>&amp;Copy Position</translation>
    </message>
    <message>
        <source>粘贴局面(&amp;P)</source>
        <translation>&amp;Paste Position</translation>
    </message>
    <message>
        <source>输入局面(&amp;E)…</source>
        <translation>&amp;Enter Position…</translation>
    </message>
    <message>
        <source>保留未完成的棋局(&amp;K)</source>
        <translation>&amp;Keep Unfinished Games</translation>
    </message>
    <message>
        <source>统计(&amp;T)</source>
        <translation>S&amp;tatistics</translation>
    </message>
    <message>
        <source>复盘(&amp;V)</source>
        <translation>Re&amp;view My Game</translation>
    </message>
    <message>
        <source>5×5的最少步数太难算出，无法复盘</source>
        <translation>The fewest moves of a 5×5 board take too long to find: it has no review</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>求解...</source>
        <translation>Solving...</translation>
    </message>
    <message>
        <source>请等待...</source>
        <translation>Please wait...</translation>
    </message>
    <message>
        <source>运算:</source>
        <translation>Moves evaluated:</translation>
    </message>
    <message>
        <source>移动:</source>
        <translation>Moves to go:</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Time:</translation>
    </message>
    <message>
        <source>隐藏</source>
        <translation>Hide</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>界限:</source>
        <translation>Bound:</translation>
    </message>
    <message>
        <source>时间:</source>
        <translation>Time:</translation>
    </message>
</context>
<context>
    <name>TFormAbout</name>
    <message>
        <source>(Ver $V$)</source>
        <translation>(Ver $V$)</translation>
    </message>
    <message>
        <source>数字拼盘拼盘游戏是一有趣的智力游戏。窗体上8个标有数
字的按钮的位置将随机摆放(窗体上一共有9个可放置按钮的
位置),单击和空位相邻的按钮，该按钮将可移动到当前的空
位上。

该数字拼盘的游戏规则是，当将窗体上的按钮按顺序排列好
即算完成。

移动按钮的次数越少，你的技术就越高。</source>
        <translation>The number puzzle is an entertaining game of wits. The eight numbered tiles lie on the board in random places (the board has room for nine). Click a tile next to the empty space, and it slides into that space.

The puzzle is solved when the tiles stand in order.

The fewer moves you make, the greater your skill.</translation>
    </message>
</context>
<context>
    <name>TFormPosition</name>
    <message>
        <source>输入局面</source>
        <translation>Enter Position</translation>
    </message>
    <message>
        <source>按行输入各格的数字，空格用0，数字之间用空格、逗号或斜线隔开：例如 1 2 3 / 4 5 6 / 7 8 0</source>
        <translation>Type the cells row by row, 0 for the empty one, with spaces, commas or slashes between the numbers: for instance 1 2 3 / 4 5 6 / 7 8 0</translation>
    </message>
    <message>
        <source>局面</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>局面检查</source>
        <translation>What the position is</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>%1×%1的局面，可以开始。</source>
        <translation>A %1×%1 position, ready to start.</translation>
    </message>
</context>
<context>
    <name>TFormRecords</name>
    <message>
        <source>最佳成绩</source>
        <translation>Best Results</translation>
    </message>
    <message>
        <source>各难度的最佳成绩</source>
        <translation>Best results by difficulty</translation>
    </message>
    <message>
        <source>难度</source>
        <translation>Difficulty</translation>
    </message>
    <message>
        <source>胜局</source>
        <translation>Won</translation>
    </message>
    <message>
        <source>超出最少步数</source>
        <translation>Moves over the fewest</translation>
    </message>
    <message>
        <source>用时</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>随机打乱</source>
        <translation>Random shuffle</translation>
    </message>
    <message>
        <source>简单</source>
        <translation>Easy</translation>
    </message>
    <message>
        <source>中等</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>困难</source>
        <translation>Hard</translation>
    </message>
    <message>
        <source>专家</source>
        <translation>Expert</translation>
    </message>
    <message>
        <source>最佳成绩只算不用提示、不撤销、不显示最少步数赢下的局；自动完成走完的局不算胜局。</source>
        <translation>A best counts only games won with no hint, no undo and the fewest moves hidden; a game that Solve finished is not a game won.</translation>
    </message>
    <message>
        <source>%1（%2–%3步）</source>
        <translation>%1 (%2–%3 moves)</translation>
    </message>
    <message>
        <source>步数</source>
        <translation>Moves</translation>
    </message>
    <message>
        <source>%1×%1 随机局面</source>
        <translation>%1×%1 random position</translation>
    </message>
</context>
<context>
    <name>TFormReview</name>
    <message>
        <source>%1向下</source>
        <translation>%1 down</translation>
    </message>
    <message>
        <source>%1向上</source>
        <translation>%1 up</translation>
    </message>
    <message>
        <source>%1向右</source>
        <translation>%1 right</translation>
    </message>
    <message>
        <source>%1向左</source>
        <translation>%1 left</translation>
    </message>
    <message>
        <source>从第%1行第%2列到第%3行第%4列</source>
        <translation>from row %1, column %2 to row %3, column %4</translation>
    </message>
    <message>
        <source>你</source>
        <translation>you</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>hint</translation>
    </message>
    <message>
        <source>自动完成</source>
        <translation>Solve</translation>
    </message>
    <message>
        <source>复盘</source>
        <translation>Review My Game</translation>
    </message>
    <message>
        <source>每步之后的最少步数</source>
        <translation>Fewest moves after each move</translation>
    </message>
    <message>
        <source>步</source>
        <translation>Move</translation>
    </message>
    <message>
        <source>每一步</source>
        <translation>Moves</translation>
    </message>
    <message>
        <source>滑块</source>
        <translation>Tile</translation>
    </message>
    <message>
        <source>从 → 到（行，列）</source>
        <translation>From → to (row, column)</translation>
    </message>
    <message>
        <source>谁走的</source>
        <translation>By</translation>
    </message>
    <message>
        <source>之前最少</source>
        <translation>Before</translation>
    </message>
    <message>
        <source>之后最少</source>
        <translation>After</translation>
    </message>
    <message>
        <source>绕路</source>
        <translation>Detour</translation>
    </message>
    <message>
        <source>点一行或图上的一点，主窗口就显示那一步之后的棋盘；按Esc、任一键或点棋盘就回到本局。</source>
        <translation>Click a row or a point of the chart to see the board after that move on the main board; Esc, any key or a click on the board brings your game back.</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>%1×%1的棋盘没有复盘：它的最少步数太难算出。</source>
        <translation>A %1×%1 board has no review: its fewest moves take too long to find.</translation>
    </message>
    <message>
        <source>绕路，多走2步</source>
        <translation>a detour: 2 moves more</translation>
    </message>
    <message>
        <source>开局最少%1步</source>
        <translation>Start %1</translation>
    </message>
    <message>
        <source>开局最少…步</source>
        <translation>Start …</translation>
    </message>
    <message>
        <source>你%1步</source>
        <translation>you %1</translation>
    </message>
    <message numerus="yes">
        <source>绕路%n次，多%1步</source>
        <translation>
            <numerusform>%n detour, %1 moves</numerusform>
            <numerusform>%n detours, %1 moves</numerusform>
        </translation>
    </message>
    <message>
        <source>绕路…次</source>
        <translation>… detours</translation>
    </message>
    <message>
        <source>提示%1步</source>
        <translation>hints %1</translation>
    </message>
    <message>
        <source>自动完成%1步</source>
        <translation>Solve %1</translation>
    </message>
    <message numerus="yes">
        <source>共%n步</source>
        <translation>
            <numerusform>%n move</numerusform>
            <numerusform>%n moves</numerusform>
        </translation>
    </message>
    <message>
        <source>，</source>
        <translation>, </translation>
    </message>
    <message numerus="yes">
        <source>绕路%n次，多走%1步</source>
        <translation>
            <numerusform>%n detour costing %1</numerusform>
            <numerusform>%n detours costing %1</numerusform>
        </translation>
    </message>
    <message>
        <source>绕路的步数还在计算</source>
        <translation>the detours still being worked out</translation>
    </message>
    <message>
        <source>；</source>
        <translation>; </translation>
    </message>
    <message>
        <source>开局最少需要%1步</source>
        <translation>the start needed %1</translation>
    </message>
    <message>
        <source>开局的最少步数还在计算</source>
        <translation>the start&apos;s fewest moves still being worked out</translation>
    </message>
    <message>
        <source>提示走了%1步，自动完成走了%2步</source>
        <translation>hints made %1, Solve %2</translation>
    </message>
    <message>
        <source>最少步数</source>
        <comment>the chart&apos;s legend</comment>
        <translation>Fewest</translation>
    </message>
    <message>
        <source>理想</source>
        <comment>the chart&apos;s legend</comment>
        <translation>Ideal</translation>
    </message>
    <message>
        <source>绕路（多2步）</source>
        <comment>the chart&apos;s legend</comment>
        <translation>Detour (+2)</translation>
    </message>
    <message>
        <source>提示</source>
        <comment>the chart&apos;s legend</comment>
        <translation>Hint</translation>
    </message>
    <message>
        <source>自动完成</source>
        <comment>the chart&apos;s legend</comment>
        <translation>Solve</translation>
    </message>
    <message>
        <source>从 → 到</source>
        <translation>From → to</translation>
    </message>
    <message>
        <source>之前的最少步数</source>
        <translation>Fewest moves before</translation>
    </message>
    <message>
        <source>之后的最少步数</source>
        <translation>Fewest moves after</translation>
    </message>
</context>
<context>
    <name>TFormStatistics</name>
    <message>
        <source>超出最少步数</source>
        <translation>Moves over the fewest</translation>
    </message>
    <message>
        <source>步数</source>
        <translation>Moves</translation>
    </message>
    <message>
        <source>是</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>否</source>
        <translation>no</translation>
    </message>
    <message>
        <source>局</source>
        <translation>Game</translation>
    </message>
    <message>
        <source>日期</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>最少步数</source>
        <translation>Fewest</translation>
    </message>
    <message>
        <source>超出</source>
        <translation>Over</translation>
    </message>
    <message>
        <source>用时</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Hints</translation>
    </message>
    <message>
        <source>不用帮助</source>
        <translation>Unaided</translation>
    </message>
    <message>
        <source>统计</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>大小(&amp;Z)</source>
        <translation>Si&amp;ze</translation>
    </message>
    <message>
        <source>难度(&amp;D)</source>
        <translation>&amp;Difficulty</translation>
    </message>
    <message>
        <source>平均</source>
        <translation>Averages</translation>
    </message>
    <message>
        <source>当前5局平均</source>
        <translation>Average of 5</translation>
    </message>
    <message>
        <source>最佳5局平均</source>
        <translation>Best average of 5</translation>
    </message>
    <message>
        <source>当前12局平均</source>
        <translation>Average of 12</translation>
    </message>
    <message>
        <source>最佳12局平均</source>
        <translation>Best average of 12</translation>
    </message>
    <message>
        <source>平均只算不用提示、不撤销、不显示最少步数赢下的局：取最近的5局或12局，去掉最好和最差的各一局，其余的取平均。</source>
        <translation>Averages count only the games won with no hint, no undo and the fewest moves hidden: of the latest 5 or 12, the best and the worst are dropped and the rest averaged.</translation>
    </message>
    <message>
        <source>每局的用时和超出最少步数</source>
        <translation>Time and moves over the fewest, game by game</translation>
    </message>
    <message>
        <source>用时（秒）</source>
        <translation>Time (s)</translation>
    </message>
    <message>
        <source>赢下的局</source>
        <translation>Games won</translation>
    </message>
    <message>
        <source>导出(&amp;E)…</source>
        <translation>&amp;Export…</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message numerus="yes">
        <source>共%n局，其中%1局不用帮助</source>
        <translation>
            <numerusform>%n game won, %1 of them unaided</numerusform>
            <numerusform>%n games won, %1 of them unaided</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n局不用帮助赢下的局</source>
        <translation>
            <numerusform>%n game won unaided</numerusform>
            <numerusform>%n games won unaided</numerusform>
        </translation>
    </message>
    <message>
        <source>；</source>
        <translation>; </translation>
    </message>
    <message>
        <source>当前5局平均用时%1，%2%3</source>
        <translation>average of 5 now: time %1, %2 %3</translation>
    </message>
    <message>
        <source>导出对局</source>
        <translation>Export the Games</translation>
    </message>
    <message>
        <source>CSV文件 (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message numerus="yes">
        <source>已把%n局导出到%1</source>
        <translation>
            <numerusform>Exported %n game to %1</numerusform>
            <numerusform>Exported %n games to %1</numerusform>
        </translation>
    </message>
    <message>
        <source>无法导出到%1：%2</source>
        <translation>Could not export to %1: %2</translation>
    </message>
    <message>
        <source>线是到每一局为止的5局平均。</source>
        <translation>The lines are the averages of the 5 games up to each game.</translation>
    </message>
</context>
<context>
    <name>TNotice</name>
    <message>
        <source>无法读取未完成的棋局，本次的棋局只保留到退出。</source>
        <translation>The unfinished games cannot be read; this run&apos;s games are kept until you quit.</translation>
    </message>
    <message>
        <source>未完成棋局的文件不是这一版本的Mosaro写的，没有改动它；本次的棋局只保留到退出。</source>
        <translation>The unfinished games&apos; file was not written by this version of Mosaro; it is left as it is, and this run&apos;s games are kept until you quit.</translation>
    </message>
    <message>
        <source>未完成棋局的文件已损坏，保留了能读出的棋局。</source>
        <translation>The unfinished games&apos; file was damaged; the games that could be read are kept.</translation>
    </message>
    <message>
        <source>无法保存未完成的棋局，本次的棋局只保留到退出。</source>
        <translation>The unfinished games cannot be saved; this run&apos;s games are kept until you quit.</translation>
    </message>
    <message>
        <source>这个局面无法完成：要对调%1和%2两块才行。</source>
        <translation>This position cannot be solved: tiles %1 and %2 would have to swap.</translation>
    </message>
    <message>
        <source>“%1”不是数字。</source>
        <translation>“%1” is not a number.</translation>
    </message>
    <message>
        <source>有%1个数字；局面要9、16或25个数字。</source>
        <translation>%1 numbers; a position has 9, 16 or 25.</translation>
    </message>
    <message>
        <source>%1超出范围：%2×%2的棋盘用0到%3。</source>
        <translation>%1 is out of range: a %2×%2 board takes 0 to %3.</translation>
    </message>
    <message>
        <source>%1出现了两次，缺少%2。</source>
        <translation>%1 appears twice, and %2 is missing.</translation>
    </message>
</context>
<context>
    <name>TRecordsFile</name>
    <message>
        <source>成绩记录已损坏，保留了能读出的部分。</source>
        <translation>The records file is damaged; the records that could be read are kept.</translation>
    </message>
    <message>
        <source>无法读取成绩记录，本次成绩不会保存。</source>
        <translation>The records file cannot be read; this run&apos;s results will not be saved.</translation>
    </message>
    <message>
        <source>成绩记录文件不是这一版本的Mosaro写的，没有改动它；本次成绩不会保存。</source>
        <translation>The records file was not written by this version of Mosaro; it is left as it is, and this run&apos;s results will not be saved.</translation>
    </message>
    <message>
        <source>无法保存成绩记录，本次成绩只保留到退出。</source>
        <translation>The records could not be saved; this run&apos;s results are kept until you quit.</translation>
    </message>
    <message>
        <source>无法读取对局历史，本次赢下的局不会保存进去。</source>
        <translation>The history of games won cannot be read; this run&apos;s games will not be kept in it.</translation>
    </message>
    <message>
        <source>对局历史已损坏，保留了能读出的部分。</source>
        <translation>The history of games won was damaged; what could be read is kept.</translation>
    </message>
    <message>
        <source>无法保存对局历史，本次赢下的局只保留到退出。</source>
        <translation>The history of games won cannot be saved; this run&apos;s games are kept until you quit.</translation>
    </message>
    <message>
        <source>对局历史文件不是这一版本的Mosaro写的，没有改动它；本次赢下的局只保留到退出。</source>
        <translation>The history file was not written by this version of Mosaro; it is left as it is, and this run&apos;s games won are kept until you quit.</translation>
    </message>
</context>
<context>
    <name>TStatusFields</name>
    <message>
        <source>最少步数</source>
        <translation>Fewest moves to the goal</translation>
    </message>
    <message>
        <source>用时</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>本局比较</source>
        <translation>This game against the fewest moves</translation>
    </message>
    <message>
        <source>成绩记录</source>
        <translation>Records file</translation>
    </message>
    <message>
        <source>最少%1步</source>
        <translation>Fewest %1</translation>
    </message>
    <message>
        <source>最少…步</source>
        <translation>Fewest …</translation>
    </message>
    <message>
        <source>用时%1</source>
        <translation>Time %1</translation>
    </message>
    <message>
        <source>开局最少需要%1步，你用了%2步，提示%3步</source>
        <translation>The start needed %1 moves at least, you used %2, hints made %3</translation>
    </message>
    <message>
        <source>，用时%1</source>
        <translation>, time %1</translation>
    </message>
    <message>
        <source>最少%1步 · 你%2步 · 提示%3步</source>
        <translation>Fewest %1 · you %2 · hints %3</translation>
    </message>
    <message>
        <source>你用了%1步，提示%2步</source>
        <translation>You used %1 moves, hints made %2</translation>
    </message>
    <message>
        <source>你%1步 · 提示%2步</source>
        <translation>You %1 · hints %2</translation>
    </message>
</context>
</TS>
