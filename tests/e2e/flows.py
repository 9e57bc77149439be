"""What the scripted end-to-end flows share: the game to run, writing a save file, running a script
headless and reading its state dumps back by name, and reading the screens in a dump.

    import flows
    flows.use_game_from_argv()                      # the game's path, the test's first argument
    run = flows.Run(folder, [(2.5, flows.START), (3, "dump menu")], 4)
    assert "m_startBtn" in flows.shown(run["menu"])
    result = flows.run_logged([flows.GAME, "--headless", "--frames", "1"])   # any other run of the game

Every run passes the game's stderr on to the test's own, so that CTest shows it beside a failure.
"""

import json
import os
import struct
import subprocess
import sys
import zlib

GAME = "build/release/game/orvane"
HEADER = bytes.fromhex("0001000000FFFFFFFF01000000000000000601000000")
START = "tap MainPanel/m_startBtn"


def use_game_from_argv():
    """Takes the game's path from the command line (the first argument), as CTest passes it."""
    global GAME
    if len(sys.argv) > 1:
        GAME = sys.argv.pop(1)


# The first level with mines: one lies nearly straight ahead of the start, at (-0.8, -1), with the boat at
# (0, -12); steering this way the boat meets it about two seconds after the start.
MINE_LEVEL = 4
INTO_THE_MINE = "stick -0.16 1"


# A daily offer made "in the future": the menu opens without the offer popup.
OFFER_MADE = {"lastDailyGiftDate": 4294967295}


def through_the_cards(collected_at):
    """Script lines that take one bonus card after a win panel collect at `collected_at` and continue to
    the menu, which is up 12 s after the collect."""
    return [(collected_at + 4.5, "tap BonusCardsPanel/Card1/m_mainCardPushBtn"),
            (collected_at + 7.5, "tap BonusCardsPanel/m_getBtn"),
            (collected_at + 10, "tap BonusCardsPanel/m_continueBtn")]


def show_log(command, log):
    """Passes a run's stderr on to the test's own stderr (CTest shows it when the test fails)."""
    if isinstance(log, bytes):
        log = log.decode(errors="replace")
    if log:
        sys.stderr.write(f"--- the game's stderr: {' '.join(str(part) for part in command)}\n{log}")
        if not log.endswith("\n"):
            sys.stderr.write("\n")
        sys.stderr.flush()


def run_logged(command, timeout=120, **kwargs):
    """subprocess.run with the output captured as text; the stderr is also shown (see show_log), that of a
    run that times out included."""
    try:
        result = subprocess.run(command, capture_output=True, text=True, timeout=timeout, **kwargs)
    except subprocess.TimeoutExpired as expired:
        show_log(command, expired.stderr)
        raise
    show_log(command, result.stderr)
    return result


def write_save(folder, record):
    text = json.dumps(record, separators=(",", ":")).encode()
    length, prefix = len(text), bytearray()
    while True:
        low = length & 0x7F
        length >>= 7
        prefix.append(low | (0x80 if length else 0))
        if not length:
            break
    with open(os.path.join(folder, "product.sav"), "wb") as handle:
        handle.write(HEADER + bytes(prefix) + text + b"\x0b")


def read_save(folder):
    """The record in the folder's product.sav, decoded as the game writes it."""
    with open(os.path.join(folder, "product.sav"), "rb") as handle:
        data = handle.read()
    if not data.startswith(HEADER):
        raise AssertionError(f"unexpected save header: {data[:len(HEADER)].hex()}")
    position, length, shift = len(HEADER), 0, 0
    while True:
        byte = data[position]
        position += 1
        length |= (byte & 0x7F) << shift
        shift += 7
        if not byte & 0x80:
            break
    if data[position + length:] != b"\x0b":
        raise AssertionError("the save file does not end where its length says")
    return json.loads(data[position:position + length].decode("utf-8"))


class Run:
    """One headless run of a script whose `dump NAME` lines are read back by name; a data folder without a
    save gets one where today's daily offer is made, so that no offer comes up over the menu."""

    def __init__(self, folder, lines, seconds, *args):
        self.folder = folder
        if not os.path.exists(os.path.join(folder, "product.sav")):
            write_save(folder, OFFER_MADE)
        script = os.path.join(folder, "script.txt")
        with open(script, "w", encoding="utf-8") as handle:
            for line in lines:
                at, command = line
                if command.startswith("dump "):
                    command = "dump " + os.path.join(folder, command[5:] + ".json")
                handle.write(f"at {at} {command}\n")
        final = os.path.join(folder, "final.json")
        result = run_logged([GAME, "--headless", "--data-dir", folder, "--dump-state", final, "--script", script,
                             "--seconds", str(seconds), *args], timeout=600)
        if result.returncode != 0:
            raise AssertionError(f"exit {result.returncode}: {result.stderr}")
        self.log = result.stderr

    def __getitem__(self, name):
        with open(os.path.join(self.folder, name + ".json"), encoding="utf-8") as handle:
            return json.load(handle)


def shown(state):
    """Names of the elements that take pointers and can be pressed, by their last path part."""
    return {element["path"].split("/")[-1] for element in state["ui"]["elements"] if element.get("interactable")}


def text_of(state, name):
    for element in state["ui"]["elements"]:
        if element["path"].split("/")[-1] == name and "text" in element:
            return element["text"]
    return None


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def read_png(path):
    """Width, height, channels (3 or 4) and rows of bytes (top row first) of an 8-bit RGB or RGBA PNG: the
    game's screenshots and Chromium's."""
    with open(path, "rb") as handle:
        data = handle.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    offset, idat, header = 8, b"", None
    while offset < len(data):
        length, kind = struct.unpack(">I4s", data[offset:offset + 8])
        body = data[offset + 8:offset + 8 + length]
        offset += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    width, height, depth, colour = header[:4]
    assert depth == 8 and colour in (2, 6), f"expected 8-bit RGB or RGBA, got depth {depth} colour type {colour}"
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                line[i] = (line[i] + _paeth(left, up, corner)) & 0xFF
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows
