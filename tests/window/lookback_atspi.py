#!/usr/bin/python3
"""Reads the review and statistics windows over the accessibility bus, as a screen reader does.

Run under tests/window/with-display.sh --atspi. Usage:
    lookback_atspi.py --review3 PROGRAM     on a 3x3 position two moves from the goal: a detour by
                                            an arrow key, Next Move, the two moves home; then the
                                            review opened by its keys, its table read with its
                                            headers and its chart by name and description, a row
                                            shown by Tab, Down and Enter, and Esc giving it back
    lookback_atspi.py --review4 PROGRAM     the same on 4x4
    lookback_atspi.py --statistics PROGRAM  a 3x3 level won by arrow keys and a 4x4 level won by
                                            Next Move and a last arrow key, then the statistics
                                            opened by their keys: each size's game in the table
"""
import os
import subprocess
import sys
import tempfile

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import atspi_check as bus  # noqa: E402  the program's own readers of the bus

# Two moves from the goal, the empty cell in the bottom row's third cell from the right.
POSITIONS = {3: "1 2 3 4 5 6 0 7 8", 4: "1 2 3 4 5 6 7 8 9 10 11 12 13 0 14 15"}
HEADERS = ["步", "滑块", "从 → 到（行，列）", "谁走的", "之前的最少步数", "之后的最少步数", "绕路"]
GAME_HEADERS = ["局", "日期", "步数", "最少步数", "超出", "用时", "提示", "不用帮助"]


def window_named(program, title):
    return bus.wait_for_main_window(program, title)


def status_of(window):
    return bus.find(bus.find(window, pyatspi.ROLE_STATUS_BAR), pyatspi.ROLE_LABEL)


def named(node, name):
    if node is None:
        return None
    if node.name == name:
        return node
    for child in node:
        found = named(child, name)
        if found is not None:
            return found
    return None


def table_rows(table):
    """The table's headers and its cells by row, as a screen reader reads them."""
    cells = table.queryTable()
    headers = [cells.getColumnHeader(c).name for c in range(cells.nColumns)]
    rows = [[cells.getAccessibleAt(r, c).name for c in range(cells.nColumns)]
            for r in range(cells.nRows)]
    return headers, rows


def review(program, width):
    title = f"Mosaro游戏({width}x{width} 数字版)"
    window = window_named(program, title)
    bus.wait_until(lambda: window.getState().contains(pyatspi.STATE_ACTIVE),
                   "the window's activation")
    status = status_of(window)
    # The tile above the empty cell down: one further from the goal; Next Move takes it back.
    bus.keys("Down")
    bus.wait_until(lambda: status.name == "你的局面：已走1步", "the detour")
    bus.keys("ctrl+m")
    bus.wait_until(lambda: status.name.startswith("1/"), "the hint")
    bus.keys("Left", "Left")
    bus.wait_until(lambda: status.name == "你的局面：3步完成", "the win")
    bus.keys("alt+s", "v")
    form = window_named(program, "复盘")
    if window_named(program, title).getState().contains(pyatspi.STATE_ACTIVE) is False:
        sys.exit("the review took the keys from the board")
    table = bus.find(form, pyatspi.ROLE_TABLE)
    if table is None or table.name != "每一步":
        sys.exit("no table named 每一步 in the review")
    empty = width * width - 3
    below = empty - width
    cell = lambda c: f"从第{c // width + 1}行第{c % width + 1}列"  # noqa: E731
    to = lambda c: f"到第{c // width + 1}行第{c % width + 1}列"  # noqa: E731
    tiles = [width * width - width - 2, width * width - width - 2, width * width - 2,
             width * width - 1]
    expected = [
        ["1", f"{tiles[0]}向下", cell(below) + to(empty), "你", "2", "3", "绕路，多走2步"],
        ["2", f"{tiles[1]}向上", cell(empty) + to(below), "提示", "3", "2", ""],
        ["3", f"{tiles[2]}向左", cell(empty + 1) + to(empty), "你", "2", "1", ""],
        ["4", f"{tiles[3]}向左", cell(empty + 2) + to(empty + 1), "你", "1", "0", ""],
    ]
    found = []

    def read():
        found[:] = [table_rows(table)]
        return found[0] == (HEADERS, expected)
    bus.wait_until(read, f"the table {expected}, read as {found}")
    chart = named(form, "每步之后的最少步数")
    description = "共4步，绕路1次，多走2步；开局最少需要2步；提示走了1步，自动完成走了0步"
    if chart is None or chart.description != description:
        sys.exit(f"no chart described {description!r}: {chart and chart.description!r}")
    print(f"{width}x{width}: the table reads {HEADERS} and {expected}; the chart: {description}")

    # The review window by the keyboard: Tab away and back to the table, a row shown by Enter.
    subprocess.run(["xdotool", "search", "--name", "^复盘$", "windowactivate", "--sync"],
                   check=True)
    bus.wait_until(lambda: form.getState().contains(pyatspi.STATE_ACTIVE),
                   "the review window's activation")
    bus.keys("Tab")
    for _ in range(4):
        if table.getState().contains(pyatspi.STATE_FOCUSED):
            break
        bus.keys("Tab")
    if not table.getState().contains(pyatspi.STATE_FOCUSED):
        sys.exit("Tab never reached the table")
    bus.keys("ctrl+Home", "Down", "Return")
    bus.wait_until(lambda: status.name == "2/4", "the second move's board by Enter")
    if bus.board_cells(window, width) != POSITIONS[width].replace(" 0 ", " 空 ").split():
        sys.exit(f"the board after the hint reads {bus.board_cells(window, width)}")
    bus.keys("Escape")
    bus.wait_until(lambda: status.name == "你的局面：3步完成", "the game's board back by Esc")
    print("a row shown by Tab, Down and Enter, and the game's board back by Esc")


def win_by_keys(window, status, width):
    """Plays the board on show home: along a shortest path by arrow keys on 3x3; on 4x4 by Next
    Move until one move is left, then that move by its arrow key."""
    arrow = {width: "Up", -width: "Down", 1: "Left", -1: "Right"}
    if width == 3:
        cells = bus.board_cells(window, 3)
        blank = cells.index("空")
        moves = []
        for cell in bus.shortest_path(cells):
            moves.append(arrow[cell - blank])
            blank = cell
        bus.keys(*moves)
    else:
        while bus.fewest_figure(window) > 1:
            before = bus.fewest_figure(window)
            bus.keys("ctrl+m")
            bus.wait_until(lambda: bus.fewest_figure(window) < before, "a hint's slide")
        cells = bus.board_cells(window, 4)
        blank = cells.index("空")
        last = next(c for c in (blank - 4, blank + 4, blank - 1, blank + 1)
                    if 0 <= c < 16 and cells[c] == str(blank + 1))
        bus.keys(arrow[last - blank])
    bus.wait_until(lambda: status.name.startswith("Position solved in"), "the win")
    return int(status.name.split()[3])


def statistics(program):
    window = window_named(program, "Mosaro游戏(3x3 数字版)")
    bus.wait_until(lambda: window.getState().contains(pyatspi.STATE_ACTIVE),
                   "the window's activation")
    status = status_of(window)
    bus.keys("alt+g", "d", "1")
    three = win_by_keys(window, status, 3)
    bus.keys("alt+g", "z", "4")
    window = window_named(program, "Mosaro游戏(4x4 数字版)")
    bus.keys("alt+g", "d", "1")
    # The fewest moves on: the level's game is on the board once they are in its band.
    bus.keys("alt+s", "f")
    bus.wait_until(lambda: bus.fewest_figure(window) <= 29, "the 4x4 level's game")
    four = win_by_keys(window, status_of(window), 4)
    bus.keys("alt+g", "t")
    form = window_named(program, "统计")
    table = named(form, "赢下的局")
    if table is None or table.getRole() != pyatspi.ROLE_TABLE:
        sys.exit("no table named 赢下的局 in the statistics")
    for width, moves in ((4, four), (3, three)):
        found = []

        def read():
            found[:] = [table_rows(table)]
            headers, rows = found[0]
            return headers == GAME_HEADERS and len(rows) == 1 and rows[0][2] == str(moves)
        bus.wait_until(read, f"the {width}x{width} game of {moves} moves, read as {found}")
        print(f"{width}x{width}: {found[0]}")
        if width == 4:
            # The size box has the keys first: the 3x3 board's, at its first level.
            bus.keys("Up")
    averages = named(form, "平均")
    headers, rows = table_rows(averages)
    if headers != ["当前5局平均", "最佳5局平均", "当前12局平均", "最佳12局平均"] or rows[0] != ["-"] * 4:
        sys.exit(f"the averages read {headers} {rows}")
    print(f"the averages: {headers} {rows}")


def main(arguments):
    modes = ("--review3", "--review4", "--statistics")
    if len(arguments) != 2 or arguments[0] not in modes:
        sys.exit(__doc__)
    mode, program_path = arguments
    home = tempfile.TemporaryDirectory()
    environment = dict(os.environ, QT_QPA_PLATFORM="xcb", LANGUAGE="zh_CN",
                       XDG_CONFIG_HOME=home.name, XDG_DATA_HOME=home.name,
                       XDG_STATE_HOME=home.name)
    command = [program_path]
    if mode != "--statistics":
        command += ["--position", POSITIONS[int(mode[-1])]]
    program = subprocess.Popen(command, env=environment)
    try:
        if mode == "--statistics":
            statistics(program)
        else:
            review(program, int(mode[-1]))
        return 0
    finally:
        program.terminate()
        program.wait(timeout=bus.DEADLINE_S)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
