#!/usr/bin/python3
"""Starts the program and reads its windows over the accessibility bus, as a screen reader does.

Run under tests/window/with-display.sh --atspi. Usage:
    atspi_check.py PROGRAM            check that the menu bar's items are reachable by name
    atspi_check.py --english PROGRAM  the same on an English desktop, in English
    atspi_check.py --board PROGRAM    check the board's names, then press a tile through the bus
                                      and hear the status text change
    atspi_check.py --level PROGRAM    choose a level by its keys, play its game to the win by
                                      arrow keys along a shortest path and read the win's
                                      comparison, its time and the word about a records file
                                      that is not this version's; with MOSARO_SCREENSHOT set,
                                      photograph the window there
    atspi_check.py --level-english PROGRAM  the same on an English desktop
    atspi_check.py --size4 PROGRAM    choose the 4x4 board by its keys, read its sixteen tiles and
                                      the board row by row, slide tiles by arrow keys and undo
                                      one, and hear every tile where the slides put it and the
                                      fewest moves change by one and come back
    atspi_check.py --hint4 PROGRAM    on the 4x4 board, take Next Move by its key and hear the tile
                                      it slid, by its number, in the empty cell's place
    atspi_check.py --dump PROGRAM     print the accessible tree of the running program
"""
import collections
import tempfile
import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

# The window's title and menu bar by the language the program is started in (LANGUAGE, which
# comes before LANG). Qt hands the captions over without the "&" that marks an access key.
CAPTIONS = {
    "zh_CN": ("Mosaro游戏(3x3 数字版)", ["游戏(G)", "答案(S)", "关于(A)", "退出(Q)"]),
    "en": ("Mosaro Game (3x3 Numbers)", ["Game", "Solution", "About", "Quit"]),
}
DEADLINE_S = 20
# What the won level game's fields read, by language: the comparison's description for a game of
# N moves won in N, the time's name, and the word about a records file left alone.
WIN_WORDS = {
    "zh_CN": ("开局最少需要{0}步，你用了{0}步，提示0步", "用时", "没有改动"),
    "en": ("The start needed {0} moves at least, you used {0}, hints made 0", "Time ",
           "it is left as it is"),
}
# A records file of a later version, which the game must neither read nor write.
FOREIGN_RECORDS = b"mosaro-records 2\n1 5 0 1000\n"


def main_window(pid, title):
    """The program's main window once it is on the bus, or None."""
    desktop = pyatspi.Registry.getDesktop(0)
    for application in desktop:
        if application is None or application.get_process_id() != pid:
            continue
        for window in application:
            if window is not None and window.name == title:
                return window
    return None


def wait_for_main_window(program, title):
    deadline = time.monotonic() + DEADLINE_S
    while time.monotonic() < deadline:
        if program.poll() is not None:
            sys.exit(f"the program ended with status {program.returncode} before it showed")
        window = main_window(program.pid, title)
        if window is not None:
            return window
        time.sleep(0.1)
    sys.exit(f"no window titled {title!r} on the accessibility bus within {DEADLINE_S} s")


def find(node, role):
    if node is None:
        return None
    if node.getRole() == role:
        return node
    for child in node:
        found = find(child, role)
        if found is not None:
            return found
    return None


def dump(node, depth=0):
    if node is None:
        return
    print(f"{'  ' * depth}[{node.getRoleName()}] {node.name!r}")
    for child in node:
        dump(child, depth + 1)


def find_all(node, role):
    if node is None:
        return []
    found = [node] if node.getRole() == role else []
    for child in node:
        found += find_all(child, role)
    return found


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def reading(cells, width=3):
    """The board row by row, as its panel names it: "1 2 3，4 5 6，7 8 空"."""
    rows = [" ".join(cells[r * width:r * width + width]) for r in range(width)]
    return "，".join(rows)


def check_board(window):
    """Eight shown tiles named 1 to 8 with their places, the board panel reading them in order."""
    tiles = [b for b in find_all(window, pyatspi.ROLE_PUSH_BUTTON) if b.description.startswith("第")]
    if len(tiles) != 9:
        sys.exit(f"{len(tiles)} tiles on the bus, expected 9")
    shown = [t for t in tiles if showing(t)]
    names = sorted(t.name for t in shown)
    if names != [str(v) for v in range(1, 9)]:
        sys.exit(f"shown tiles named {names}, expected 1 to 8")
    places = [t.description for t in tiles]
    expected = [f"第{r + 1}行，第{c + 1}列" for r in range(3) for c in range(3)]
    if places != expected:
        sys.exit(f"tile places {places}, expected {expected}")
    cells = [t.name if showing(t) else "空" for t in tiles]
    panels = [f for f in find_all(window, pyatspi.ROLE_FRAME) if f.name == reading(cells)]
    if len(panels) != 1:
        sys.exit(f"no board panel named {reading(cells)!r}")
    print(f"eight tiles by number: {reading(cells)}")
    return tiles


def press_and_listen(window, tiles):
    """Presses a tile next to the empty cell through the bus; the status text's new name and the
    tiles' new names must come back as name-change events."""
    blank = next(i for i, t in enumerate(tiles) if not showing(t))
    neighbour = blank + 1 if blank % 3 < 2 else blank - 1
    status = find(find(window, pyatspi.ROLE_STATUS_BAR), pyatspi.ROLE_LABEL)
    if status is None or status.name != "Move: 0":
        sys.exit("no status text 'Move: 0' on the bus")
    heard = []
    loop = GLib.MainLoop()

    def listen(event):
        heard.append((event.source.getRoleName(), event.source.name))
        if ("label", "Move: 1") in heard:
            loop.quit()

    listener = pyatspi.Registry.registerEventListener(
        listen, "object:property-change:accessible-name")
    GLib.timeout_add_seconds(DEADLINE_S, loop.quit)
    actions = tiles[neighbour].queryAction()
    press = next(i for i in range(actions.nActions) if actions.getName(i) == "Press")
    GLib.idle_add(lambda: actions.doAction(press) and False)
    loop.run()
    pyatspi.Registry.deregisterEventListener(
        listen, "object:property-change:accessible-name")
    del listener
    if ("label", "Move: 1") not in heard:
        sys.exit(f"the status text's change was not heard; heard {heard}")
    if ("push button", "空") not in heard:
        sys.exit(f"the pressed tile's change to the empty cell was not heard; heard {heard}")
    print(f"pressed the tile of cell {neighbour}, heard: {heard}")


def shortest_path(cells):
    """The cells the empty cell visits on a shortest way to the goal, by breadth-first search."""
    start = tuple(cells)
    goal = ("1", "2", "3", "4", "5", "6", "7", "8", "空")
    came = {start: None}
    queue = collections.deque([start])
    while queue:
        board = queue.popleft()
        if board == goal:
            break
        b = board.index("空")
        for t in (b - 3, b + 3, b - 1 if b % 3 > 0 else -1, b + 1 if b % 3 < 2 else -1):
            if 0 <= t < 9:
                child = list(board)
                child[b], child[t] = child[t], child[b]
                child = tuple(child)
                if child not in came:
                    came[child] = board
                    queue.append(child)
    path = []
    board = goal
    while came[board] is not None:
        path.append(board.index("空"))
        board = came[board]
    return list(reversed(path))


def wait_until(condition, what):
    deadline = time.monotonic() + DEADLINE_S
    while time.monotonic() < deadline:
        if condition():
            return
        time.sleep(0.1)
    sys.exit(f"{what} did not happen within {DEADLINE_S} s")


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "150", *names], check=True)
    time.sleep(0.3)


def play_level(window, language, records):
    """Chooses the first level from the Game menu by its access keys, slides the tiles home by
    arrow keys, and reads the win's comparison, its time and the records file's word in the
    status bar."""
    wait_until(lambda: window.getState().contains(pyatspi.STATE_ACTIVE), "the window's activation")
    keys("alt+g")
    keys("d")
    keys("1")
    status = find(find(window, pyatspi.ROLE_STATUS_BAR), pyatspi.ROLE_LABEL)
    tiles = [b for b in find_all(window, pyatspi.ROLE_PUSH_BUTTON)
             if b.description.startswith(("第", "Row "))]
    cells = [t.name if showing(t) else "空" for t in tiles]
    path = shortest_path(cells)
    if not 10 <= len(path) <= 14:
        sys.exit(f"a game of the first level {cells} is {len(path)} moves from the goal")
    arrows = []
    blank = cells.index("空")
    for cell in path:
        arrows.append({3: "Up", -3: "Down", 1: "Left", -1: "Right"}[cell - blank])
        blank = cell
    keys(*arrows)
    solved = f"Position solved in {len(path)} move(s)."
    wait_until(lambda: status.name == solved, f"the status text {solved!r}")
    comparison, time_name, left_alone = WIN_WORDS[language]
    expected = comparison.format(len(path))
    fields = find_all(find(window, pyatspi.ROLE_STATUS_BAR), pyatspi.ROLE_LABEL)
    seen = [(f.name, f.description) for f in fields if showing(f)]
    for what, found in (
            (expected, any(f.description.startswith(expected) and showing(f) for f in fields)),
            (time_name, any(f.name.startswith(time_name) and showing(f) for f in fields)),
            (left_alone, any(left_alone in f.name and showing(f) for f in fields))):
        if not found:
            sys.exit(f"no field on screen reads {what!r}: {seen}")
    with open(records, "rb") as file:
        if file.read() != FOREIGN_RECORDS:
            sys.exit("the records file of a later version was written over")
    print(f"won {cells} in {len(path)} moves; the bus reads {seen}")
    if os.environ.get("MOSARO_SCREENSHOT"):
        frame = subprocess.run(["xdotool", "getactivewindow"], capture_output=True, text=True,
                               check=True).stdout.strip()
        subprocess.run(["import", "-window", frame, os.environ["MOSARO_SCREENSHOT"]], check=True)


def board_cells(window, width):
    """The tiles on the bus by their places, checked, and the cells they read."""
    tiles = [b for b in find_all(window, pyatspi.ROLE_PUSH_BUTTON) if b.description.startswith("第")]
    places = [t.description for t in tiles]
    expected = [f"第{r + 1}行，第{c + 1}列" for r in range(width) for c in range(width)]
    if places != expected:
        sys.exit(f"tile places {places}, expected {expected}")
    cells = [t.name if showing(t) else "空" for t in tiles]
    if sorted(cells) != sorted([str(v) for v in range(1, width * width)] + ["空"]):
        sys.exit(f"tiles named {cells}, expected 1 to {width * width - 1} and the empty cell")
    if not any(f.name == reading(cells, width) for f in find_all(window, pyatspi.ROLE_FRAME)):
        sys.exit(f"no board panel named {reading(cells, width)!r}")
    return cells


def fewest_figure(window):
    """The fewest-moves field's figure as the bus reads it, once it is known and on screen."""
    found = []

    def known():
        for field in find_all(find(window, pyatspi.ROLE_STATUS_BAR), pyatspi.ROLE_LABEL):
            match = re.fullmatch(r"最少(\d+)步", field.name)
            if match and showing(field):
                found[:] = [int(match.group(1))]
                return True
        return False
    wait_until(known, "a figure in the fewest-moves field")
    return found[0]


def play_size4(program, window):
    """Chooses 4x4 from the Game menu by its access keys and turns the fewest-moves field on,
    then slides and undoes by keys, reading the tiles and the field over the bus after each."""
    wait_until(lambda: window.getState().contains(pyatspi.STATE_ACTIVE), "the window's activation")
    keys("alt+g")
    keys("z")
    keys("4")
    window = wait_for_main_window(program, "Mosaro游戏(4x4 数字版)")
    keys("alt+s")
    keys("f")
    cells = board_cells(window, 4)
    print(f"sixteen tiles: {reading(cells, 4)}")
    status = find(find(window, pyatspi.ROLE_STATUS_BAR), pyatspi.ROLE_LABEL)
    # Six slides along the board, each arrow moving the empty cell one way, as the game rules.
    arrows, boards = [], [list(cells)]
    blank = cells.index("空")
    for step in range(6):
        moves = [(d, a) for d, a in ((4, "Up"), (-4, "Down"), (1, "Left"), (-1, "Right"))
                 if 0 <= blank + d < 16 and (abs(d) == 4 or (blank + d) // 4 == blank // 4)]
        delta, arrow = moves[step % len(moves)]
        board = list(boards[-1])
        board[blank], board[blank + delta] = board[blank + delta], board[blank]
        blank += delta
        arrows.append(arrow)
        boards.append(board)
    keys(*arrows[:-1])
    wait_until(lambda: status.name == "Move: 5", "the status text 'Move: 5'")
    before = fewest_figure(window)
    keys(arrows[-1])
    wait_until(lambda: status.name == "Move: 6", "the status text 'Move: 6'")
    if board_cells(window, 4) != boards[-1]:
        sys.exit(f"after {arrows} the bus reads {board_cells(window, 4)}, expected {boards[-1]}")
    # A slide changes the distance by exactly one.
    after = fewest_figure(window)
    if abs(after - before) != 1:
        sys.exit(f"the fewest moves went from {before} to {after} in one slide")
    keys("ctrl+z")
    wait_until(lambda: status.name == "Move: 5", "the status text 'Move: 5' after undo")
    if board_cells(window, 4) != boards[-2]:
        sys.exit(f"after undo the bus reads {board_cells(window, 4)}, expected {boards[-2]}")
    if fewest_figure(window) != before:
        sys.exit(f"after undo the fewest moves read {fewest_figure(window)}, expected {before}")
    print(f"slid {arrows} and took the last back: {reading(boards[-2], 4)}; "
          f"fewest {before}, {after}, {before}")


def hint_size4(program, window):
    """Chooses 4x4 by its keys, takes Next Move by Ctrl+M, and reads the slid tile over the bus."""
    wait_until(lambda: window.getState().contains(pyatspi.STATE_ACTIVE), "the window's activation")
    keys("alt+g")
    keys("z")
    keys("4")
    window = wait_for_main_window(program, "Mosaro游戏(4x4 数字版)")
    before = board_cells(window, 4)
    status = find(find(window, pyatspi.ROLE_STATUS_BAR), pyatspi.ROLE_LABEL)
    keys("ctrl+m")
    wait_until(lambda: status.name.startswith("1/"), "the hint's step '1/n' in the status text")
    after = board_cells(window, 4)
    changed = [i for i in range(16) if before[i] != after[i]]
    blank = before.index("空")
    if len(changed) != 2 or blank not in changed or after[blank] == "空":
        sys.exit(f"the hint did not slide one tile into the empty cell: {before} then {after}")
    print(f"the hint slid tile {after[blank]} into the empty cell; status {status.name!r}")


def main(arguments):
    modes = ("--dump", "--board", "--english", "--level", "--level-english", "--size4", "--hint4")
    mode = arguments[0] if arguments[:1] and arguments[0] in modes else None
    if mode is not None:
        arguments = arguments[1:]
    if len(arguments) != 1:
        sys.exit(__doc__)
    home = tempfile.TemporaryDirectory()
    # Settings and records go to a private home, never the real one.
    language = "en" if mode in ("--english", "--level-english") else "zh_CN"
    records = os.path.join(home.name, "com.example.Mosaro", "records")
    os.makedirs(os.path.dirname(records))
    with open(records, "wb") as file:
        file.write(FOREIGN_RECORDS)
    title, menu_bar = CAPTIONS[language]
    environment = dict(os.environ, QT_QPA_PLATFORM="xcb", LANGUAGE=language,
                       XDG_CONFIG_HOME=home.name, XDG_DATA_HOME=home.name,
                       XDG_STATE_HOME=home.name)
    program = subprocess.Popen(arguments, env=environment)
    try:
        window = wait_for_main_window(program, title)
        if mode == "--dump":
            dump(window.parent)
            return 0
        if mode == "--board":
            press_and_listen(window, check_board(window))
            return 0
        if mode in ("--level", "--level-english"):
            play_level(window, language, records)
            return 0
        if mode == "--size4":
            play_size4(program, window)
            return 0
        if mode == "--hint4":
            hint_size4(program, window)
            return 0
        bar = find(window, pyatspi.ROLE_MENU_BAR)
        if bar is None:
            sys.exit("the main window has no menu bar on the accessibility bus")
        names = [item.name for item in bar]
        if names != menu_bar:
            sys.exit(f"menu bar items {names}, expected {menu_bar}")
        print(f"menu bar items reachable by name: {names}")
        return 0
    finally:
        program.terminate()
        program.wait(timeout=DEADLINE_S)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
