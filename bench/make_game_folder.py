#!/usr/bin/env python3
"""Writes a synthetic game folder for the benchmarks, the same bytes for the same arguments.

    make_game_folder.py OUT [--chars N] [--stages N] [--seed N] [--size-scale F] [--real-shapes]

OUT receives chars/, stages/ and data/, by default in these shapes:
  chars/   N characters, most in a folder of their own, the rest in packs one or two folders deep. Each has a
           .def of 1-2 KB that names its display name near the top (some in Shift_JIS, some with a byte-order
           mark or LF line ends), large .cns and .air texts, an .spr binary and an .snd binary; some add a
           palette .def without the display name, storyboards (intro.def, ending.def) or a readme.
  stages/  N stages: a .def of 0.5-4 KB with a [StageInfo] section, a third of them with the display name too,
           and an .spr binary, some in pack folders.
  data/    the game's own .def files (select.def among them) and a few others.

Every .def gets a fixed modification time between 2015 and 2024, so that date sorts have work to do.
--size-scale multiplies the sizes of the companion files (.cns, .air, .spr, .snd), which the scan lists but
never reads; 1.0 gives about 100 KB of them per character (about 600 MB for the default counts).

--real-shapes draws every figure instead from what five game folders made by players hold (their medians,
90th percentiles and extremes; see real_shapes() below):
  chars/   a folder per character, most right in chars/, some in packs, with 1 .def (median; 3 at the 90th
           percentile, up to 15) among some 31 files (median; 135 at the 90th percentile, up to 427; drawn a
           little higher, so that 5,000 characters hold the 300,000 files that real collections of that size
           hold), some of them in subfolders. .def files of 947 bytes (median; 347 B to 56 KB), "displayname" first at byte 142
           (median; 19 to 989); alternative versions hold it too, storyboards (intro.def, ending.def, others)
           do not. Encodings as counted there: ASCII, Shift_JIS (with Japanese text throughout), UTF-8 with and
           without a byte-order mark, Latin-1, and Shift_JIS with code page 932's circled digits (which only
           Latin-1 then takes); LF, CR LF and mixed line ends; names with blanks and non-ASCII letters.
  stages/  .def files of 5.2 KB (median; 827 B to 458 KB), every one with a [StageInfo] section and 36% with a
           displayname, in their own encoding mix, most right in stages/ or one pack folder down.
  data/    eight .def files and others.
Each character's .def names its sprite archive, which is there: of 4 to 12 MiB, version 1 (PCX) or 2 (RLE8,
LZ5-free raw or PNG-free RLE8 portraits among some hundred other sprites), with a small (25x25 to 100x100) and a
large (120x140 to 620x700) portrait, a tenth of them without the small one. Only the header, the tables and the
sprites hold bytes: the rest is a hole, so that 5,000 of them take little disk.
The companion files are small (--size-scale multiplies them too): the scan and grep list them, never read them.

OUT is rewritten only when it was made by this script with other arguments or by an older version of it; a
folder that this script did not make is refused. The arguments are kept in OUT/.game_folder_args.
"""

import argparse
import math
import os
import random
import shutil
import sys

STAMP = ".game_folder_args"
# Raised whenever the files written for the same arguments change, so that a kept folder is made anew.
FORMAT = 4

SYLLABLES = ["ka", "ren", "zor", "mi", "tal", "vek", "sa", "dor", "lin", "gar", "yu", "bel", "ost", "nar",
             "fen", "ira", "kol", "tes", "mur", "ash", "ve", "rho", "qui", "dan", "el", "hok", "sur", "ta"]
TITLES = ["the Brave", "of the North", "Mk II", "EX", "Classic", "Remix", "Shadow", "Prime", "", "", "", ""]
KATAKANA = "アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン"
PACKS = ["Ancient Warriors Pack", "Street Legends", "Old School", "Community Mix", "Tournament 2019",
         "Edits", "Bosses", "Hidden", "Unfinished", "Favourites"]
KEY_CASES = ["displayname", "displayName", "DisplayName", "DISPLAYNAME"]


def make_name(rng, used):
    while True:
        name = "".join(rng.choice(SYLLABLES) for _ in range(rng.randint(2, 4)))
        if name not in used:
            used.add(name)
            return name


def padding_comments(rng, count):
    lines = []
    for _ in range(count):
        words = " ".join(rng.choice(SYLLABLES) * rng.randint(1, 2) for _ in range(rng.randint(4, 10)))
        lines.append("; " + words)
    return lines


def char_def(rng, name, shift_jis):
    title = rng.choice(TITLES)
    if shift_jis:
        shown = "".join(rng.choice(KATAKANA) for _ in range(rng.randint(3, 7)))
    else:
        shown = (name.capitalize() + " " + title).strip()
    lines = [
        "; " + name.capitalize() + " for the arena",
        "; made by " + rng.choice(SYLLABLES).capitalize() + rng.choice(SYLLABLES),
        "",
        "[Info]",
        'name = "%s"' % name.capitalize(),
        '%s = "%s"' % (rng.choice(KEY_CASES), shown),
        "version = %d.%d" % (rng.randint(0, 3), rng.randint(0, 9)),
        'author = "%s"' % rng.choice(SYLLABLES).capitalize(),
        "palettes = 1,2,3,4,5,6",
        "",
        "[Files]",
        "commands = %s.cmd" % name,
        "states = %s.cns" % name,
        "sprites = %s.spr" % name,
        "animations = %s.air" % name,
        "sounds = %s.snd" % name,
    ]
    lines += ["pal%d = pal%d.act" % (i, i) for i in range(1, rng.randint(4, 12))]
    lines += ["", "[Arcade]", "intro = intro.def", "ending = ending.def", ""]
    target = rng.randint(1024, 2048)
    lines += padding_comments(rng, 40)
    text = ""
    for line in lines:
        if len(text) + len(line) + 2 > target:
            break
        text += line + "\n"
    return text, shown


def stage_def(rng, name):
    lines = [
        "; stage " + name,
        "[Info]",
        'name = "%s"' % name.capitalize(),
    ]
    # About a third of real stage files name themselves with a displayname too (96 of 263).
    if rng.random() < 0.36:
        lines.append('%s = "%s"' % (rng.choice(KEY_CASES), name.capitalize()))
    lines += [
        'author = "%s"' % rng.choice(SYLLABLES).capitalize(),
        "",
        "[Camera]",
        "startx = 0",
        "starty = 0",
        "boundleft = -%d" % rng.randint(100, 300),
        "boundright = %d" % rng.randint(100, 300),
        "",
        "[StageInfo]",
        "zoffset = %d" % rng.randint(180, 230),
        "autoturn = 1",
        "resetBG = 1",
        "",
        "[Music]",
        "bgmusic = sound/%s.ogg" % name,
        "",
    ]
    for layer in range(rng.randint(3, 12)):
        lines += [
            "[BG layer%d]" % layer,
            "type = normal",
            "spriteno = %d, 0" % layer,
            "start = 0, %d" % rng.randint(-50, 50),
            "delta = %.2f, 1" % rng.random(),
            "",
        ]
    lines += padding_comments(rng, rng.randint(5, 30))
    return "\n".join(lines) + "\n"


def big_text(rng, kind, lines_wanted):
    out = []
    for i in range(lines_wanted):
        if kind == "air":
            out.append("%d,%d, %d,%d, %d" % (rng.randint(0, 9000), i % 20, rng.randint(-40, 40),
                                              rng.randint(-90, 0), rng.randint(1, 8)))
        else:
            out.append("[State %d, %d]" % (rng.randint(0, 3000), i) if i % 6 == 0 else
                       "trigger%d = time = %d" % (i % 5 + 1, rng.randint(0, 99)))
    return "\r\n".join(out) + "\r\n"


def encode_def(text, rng, shift_jis):
    if shift_jis:
        data = text.encode("shift_jis")
    else:
        data = text.encode("utf-8")
        if rng.random() < 0.05:
            data = b"\xef\xbb\xbf" + data
    if rng.random() < 0.85:
        data = data.replace(b"\n", b"\r\n")
    return data


def write(path, data, mtime=None):
    with open(path, "wb") as f:
        f.write(data)
    if mtime is not None:
        os.utime(path, (mtime, mtime))


def def_time(rng):
    # 2015-01-01 to 2024-12-31, with a fraction of a second.
    return 1420070400 + rng.randint(0, 315_000_000) + rng.randint(0, 999) / 1000.0


def generate(out, chars, stages, seed, scale):
    rng = random.Random(seed)
    used = set()

    # A pool of companion texts and binaries, picked per character: the scan lists them, never reads them.
    def sized(base):
        return max(1, int(base * scale))

    cns_pool = [big_text(rng, "cns", sized(rng.randint(600, 2400))).encode() for _ in range(16)]
    air_pool = [big_text(rng, "air", sized(rng.randint(300, 1200))).encode() for _ in range(16)]
    sff_pool = [rng.randbytes(sized(rng.randint(20_000, 80_000))) for _ in range(16)]
    snd_pool = [rng.randbytes(sized(rng.randint(5_000, 30_000))) for _ in range(8)]

    chars_root = os.path.join(out, "chars")
    os.makedirs(chars_root)
    for _ in range(chars):
        name = make_name(rng, used)
        placement = rng.random()
        if placement < 0.6:
            folder = os.path.join(chars_root, name)
        elif placement < 0.9:
            folder = os.path.join(chars_root, rng.choice(PACKS), name)
        else:
            folder = os.path.join(chars_root, rng.choice(PACKS), "Set %d" % rng.randint(1, 5), name)
        os.makedirs(folder, exist_ok=True)
        shift_jis = rng.random() < 0.15
        text, _ = char_def(rng, name, shift_jis)
        write(os.path.join(folder, name + ".def"), encode_def(text, rng, shift_jis), def_time(rng))
        write(os.path.join(folder, name + ".cns"), rng.choice(cns_pool))
        write(os.path.join(folder, name + ".air"), rng.choice(air_pool))
        write(os.path.join(folder, name + ".spr"), rng.choice(sff_pool))
        write(os.path.join(folder, name + ".snd"), rng.choice(snd_pool))
        write(os.path.join(folder, name + ".cmd"), b"[Command]\r\nname = \"a\"\r\ncommand = a\r\n" * 40)
        if rng.random() < 0.2:
            palettes = "; palette list\r\n[Palettes]\r\n" + "".join(
                "pal%d = pal%d.act\r\n" % (i, i) for i in range(1, 13))
            write(os.path.join(folder, name + "_pal.def"), palettes.encode(), def_time(rng))
        if rng.random() < 0.1:
            for board in ("intro.def", "ending.def"):
                story = "[SceneDef]\r\nspr = %s.spr\r\n" % board[:-4]
                write(os.path.join(folder, board), story.encode(), def_time(rng))
        if rng.random() < 0.3:
            write(os.path.join(folder, "readme.txt"), ("Thanks for playing " + name + "\r\n").encode() * 20)

    stages_root = os.path.join(out, "stages")
    os.makedirs(stages_root)
    for _ in range(stages):
        name = make_name(rng, used)
        folder = stages_root if rng.random() < 0.8 else os.path.join(stages_root, rng.choice(PACKS))
        os.makedirs(folder, exist_ok=True)
        write(os.path.join(folder, name + ".def"), encode_def(stage_def(rng, name), rng, False), def_time(rng))
        write(os.path.join(folder, name + ".spr"), rng.choice(sff_pool))

    data = os.path.join(out, "data")
    os.makedirs(data)
    for name in ("select.def", "system.def", "fight.def", "motif.def", "options.def"):
        write(os.path.join(data, name), ("; %s\r\n[Characters]\r\n" % name).encode(), def_time(rng))
    for name in ("common.cns", "fight.spr", "system.spr", "readme.txt"):
        write(os.path.join(data, name), rng.choice(snd_pool))


# The real-shapes mode.

JAPANESE = ("アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン"
            "表示名前作者技必殺超投げ攻撃防御体力速度勝利敗北設定更新版対応修正")
ACCENTED = "éèüöäàçñÉÜ"
# Letters whose Latin-1 bytes (0xEB and above) neither UTF-8 nor Shift_JIS takes.
LATIN1_ONLY = "üöñ"
CIRCLED = "①②③④⑤"
COMPANION_EXTENSIONS = ["sff", "snd", "air", "cns", "cmd", "st", "act", "act", "act", "act", "txt", "png", "wav",
                        "mp3", "zss", "fnt", "sff", "cns"]
SUBFOLDERS = ["sounds", "pal", "st", "sprites", "fx", "portraits", "old", "ai"]


def lognormal(rng, median, p90, low, high, tail=0.0):
    """A size around `median` with a tenth above `p90`, within [low, high]. A share `tail` of the draws lies
    evenly on a log scale between `p90` and `high`: real sizes have a long tail, which the mean (and so the bytes
    to read) depends on."""
    if rng.random() < tail:
        return int(math.exp(rng.uniform(math.log(p90), math.log(high))))
    # The tail takes part of the tenth above p90 away from the body.
    z = 1.2816 if tail == 0.0 else {0.02: 1.4053, 0.04: 1.5548}[tail]
    sigma = math.log(p90 / median) / z
    return int(min(high, max(low, median * math.exp(rng.gauss(0.0, sigma)))))


def pick_weighted(rng, table):
    """One key of `table` (a list of (key, weight)), in proportion to its weight."""
    total = sum(weight for _, weight in table)
    x = rng.random() * total
    for key, weight in table:
        x -= weight
        if x < 0:
            return key
    return table[-1][0]


# The counts of the five folders (see ../shared/real-content.md of the team).
CHARS_ENCODINGS = [("ascii", 275), ("sjis", 110), ("utf8", 29), ("utf8bom", 17), ("latin1", 10), ("cp932", 2)]
STAGES_ENCODINGS = [("ascii", 200), ("sjis", 33), ("latin1", 19), ("utf8bom", 5), ("cp932", 4), ("utf8", 2)]
LINE_ENDS = [("lf", 501), ("crlf", 201), ("mixed", 4)]


def def_count(rng):
    # Median 1, 90th percentile 3, at most 15.
    x = rng.random()
    if x < 0.62:
        return 1
    if x < 0.80:
        return 2
    if x < 0.90:
        return 3
    return min(15, 4 + int(rng.expovariate(0.45)))


def comment_line(rng, encoding):
    words = " ".join(rng.choice(SYLLABLES) * rng.randint(1, 2) for _ in range(rng.randint(3, 9)))
    if encoding in ("sjis", "cp932") and rng.random() < 0.5:
        words = "".join(rng.choice(JAPANESE) for _ in range(rng.randint(4, 20))) + " " + words
    elif encoding in ("utf8", "utf8bom") and rng.random() < 0.15:
        words += " " + rng.choice([rng.choice(ACCENTED) + "t" + rng.choice(ACCENTED),
                                   "".join(rng.choice(JAPANESE) for _ in range(rng.randint(2, 8)))])
    return "; " + words


def encoded(lines, rng, encoding, line_end):
    """The lines as the file's bytes: its encoding's special characters put in, then encoded, with its line ends."""
    if encoding == "latin1":
        at = rng.randrange(len(lines))
        lines[at] += " ; " + rng.choice(SYLLABLES).capitalize() + rng.choice(LATIN1_ONLY) + "r"
    elif encoding == "cp932":
        at = rng.randrange(len(lines))
        lines[at] += " ; " + rng.choice(CIRCLED)
    if line_end == "mixed":
        half = len(lines) // 2
        text = "\n".join(lines[:half]) + "\n" + "\r\n".join(lines[half:]) + "\r\n"
    else:
        text = ("\r\n" if line_end == "crlf" else "\n").join(lines) + ("\r\n" if line_end == "crlf" else "\n")
    if encoding in ("sjis",):
        return text.encode("shift_jis")
    if encoding == "cp932":
        return text.encode("cp932")
    if encoding == "latin1":
        return text.encode("latin-1")
    data = text.encode("utf-8")
    return b"\xef\xbb\xbf" + data if encoding == "utf8bom" else data


def fill_to(lines, rng, encoding, size, extra):
    """Adds `extra` lines, then comments, until the text is about `size` bytes long."""
    length = sum(len(line) + 1 for line in lines)
    for line in extra:
        if length >= size:
            return
        lines.append(line)
        length += len(line) + 1
    while length < size:
        line = comment_line(rng, encoding)
        lines.append(line)
        length += len(line.encode("utf-8")) + 1


def real_char_def(rng, name, encoding, size, with_word):
    if encoding in ("sjis", "cp932"):
        shown = "".join(rng.choice(JAPANESE) for _ in range(rng.randint(2, 8)))
    elif encoding in ("utf8", "utf8bom", "latin1") and rng.random() < 0.3:
        shown = name.capitalize() + rng.choice(ACCENTED if encoding != "latin1" else LATIN1_ONLY)
    else:
        shown = name.capitalize()
    offset = lognormal(rng, 160, 420, 19, 989)
    head = ["[Info]", 'name = "%s"' % name.capitalize()]
    lines = []
    length = sum(len(line) + 1 for line in head)
    while length + 40 < offset:
        line = comment_line(rng, "ascii")[: max(2, offset - length - 2)]
        lines.append(line)
        length += len(line) + 1
    lines += head
    if with_word:
        lines.append('%s = "%s"' % (rng.choice(KEY_CASES), shown))
    files = [
        "version = %d.%d" % (rng.randint(0, 3), rng.randint(0, 9)),
        'author = "%s"' % rng.choice(SYLLABLES).capitalize(),
        "localcoord = 320,240",
        "",
        "[Files]",
        "cmd = %s.cmd" % name,
        "cns = %s.cns" % name,
        "st = %s.st" % name,
        "stcommon = common1.cns",
        "sprite = %s.spr" % name,
        "anim = %s.air" % name,
        "sound = %s.snd" % name,
    ]
    files += ["pal%d = pal%d.act" % (i, i) for i in range(1, 13)]
    files += ["", "[Arcade]", "intro.storyboard = intro.def", "ending.storyboard = ending.def", ""]
    fill_to(lines, rng, encoding, size, files)
    return lines


def storyboard_def(rng, encoding, size):
    lines = ["; storyboard", "[SceneDef]", "spr = %s.spr" % rng.choice(SYLLABLES), "startscene = 0", ""]
    extra = []
    for scene in range(40):
        extra += ["[Scene %d]" % scene, "fadein.time = 10", "clearcolor = 0,0,0", "end.time = %d" % rng.randint(60, 400),
                  "layer0.anim = %d" % scene, ""]
    fill_to(lines, rng, encoding, size, extra)
    return lines


def real_stage_def(rng, name, encoding, size, with_word):
    lines = [comment_line(rng, encoding), "[Info]", 'name = "%s"' % name.capitalize()]
    if with_word:
        lines.append('%s = "%s"' % (rng.choice(KEY_CASES), name.capitalize()))
    lines += ['author = "%s"' % rng.choice(SYLLABLES).capitalize(), "", "[Camera]", "startx = 0", "starty = 0",
              "boundleft = -%d" % rng.randint(100, 300), "boundright = %d" % rng.randint(100, 300), "",
              "[PlayerInfo]", "p1startx = -70", "p2startx = 70", "", "[Bound]", "screenleft = 15", "",
              "[StageInfo]", "zoffset = %d" % rng.randint(180, 230), "autoturn = 1", "resetBG = 1", "",
              "[Music]", "bgmusic = sound/%s.mp3" % name, "", "[BGdef]", "spr = stages/%s.spr" % name, ""]
    extra = []
    for layer in range(4000):
        extra += ["[BG layer%d]" % layer, "type = normal", "spriteno = %d, 0" % layer,
                  "start = 0, %d" % rng.randint(-50, 50), "delta = %.2f, 1" % rng.random(), ""]
        if layer % 7 == 6:
            extra.append(comment_line(rng, encoding))
    fill_to(lines, rng, encoding, size, extra)
    return lines


def real_folder_name(rng, used):
    name = make_name(rng, used)
    x = rng.random()
    if x < 0.07:
        return name.capitalize() + " " + make_name(rng, used).capitalize()
    if x < 0.077:
        return name + rng.choice(["é", "ö", "_改", "ñ"])
    return name


def rle8(pixels):
    out = bytearray()
    i = 0
    while i < len(pixels):
        n = 1
        while i + n < len(pixels) and pixels[i + n] == pixels[i] and n < 63:
            n += 1
        if n > 1 or (pixels[i] & 0xC0) == 0x40:
            out.append(0x40 | n)
        out.append(pixels[i])
        i += n
    return bytes(out)


def pcx(width, height, pixels, palette):
    line = width + width % 2
    header = bytearray(128)
    header[0:4] = bytes([0x0A, 5, 1, 8])
    header[8:12] = (width - 1).to_bytes(2, "little") + (height - 1).to_bytes(2, "little")
    header[65] = 1
    header[66:68] = line.to_bytes(2, "little")
    out = bytearray(header)
    for y in range(height):
        row = pixels[y * width:(y + 1) * width] + bytes(line - width)
        i = 0
        while i < len(row):
            n = 1
            while i + n < len(row) and row[i + n] == row[i] and n < 63:
                n += 1
            if n > 1 or row[i] >= 0xC0:
                out.append(0xC0 | n)
            out.append(row[i])
            i += n
    return bytes(out) + b"\x0c" + palette


def portrait_pixels(rng, width, height):
    # Bands of a few colours with runs, as drawn portraits compress.
    rows = []
    for y in range(height):
        colour = 1 + (y // 7) % 30
        rows.append(bytes([0] * (width // 8) + [colour + (x // 9) % 2 for x in range(width - width // 8)]))
    return b"".join(rows)


def sprite_archive(rng):
    """The bytes of an archive's header, tables and sprites, and the size its file has."""
    size = rng.randint(4, 12) * 1024 * 1024
    version = rng.choice([1, 2, 2])
    small = rng.randint(25, 100)
    large_w = rng.randint(120, 620)
    large_h = min(700, large_w * 7 // 6)
    portraits = [((9000, 1), large_w, large_h)]
    if rng.random() < 0.9:
        portraits.insert(0, ((9000, 0), small, small))
    others = rng.randint(60, 150) if version == 1 else rng.randint(100, 400)
    before = rng.randint(0, others)
    palette = bytes(rng.randrange(256) for _ in range(768))
    header = bytearray(512)
    header[0:12] = b"SPRITEFILE\0\0"
    if version == 1:
        header[12:16] = bytes([0, 1, 0, 1])
        header[16:20] = (1).to_bytes(4, "little")
        header[20:24] = (others + len(portraits)).to_bytes(4, "little")
        header[24:28] = (512).to_bytes(4, "little")
        header[28:32] = (32).to_bytes(4, "little")
        items = [("other", k) for k in range(before)] + [("portrait", p) for p in portraits] + \
                [("other", k) for k in range(before, others)]
        # The other sprites' pictures lie in the hole: spread over the file, 32-byte nodes with data between.
        gap = (size - 2 * 1024 * 1024) // max(1, others)
        at = 512
        chunks = [(0, bytes(header))]
        for index, (kind, what) in enumerate(items):
            node = bytearray(32)
            if kind == "portrait":
                (group, item), w, h = what
                data = pcx(w, h, portrait_pixels(rng, w, h), palette)
            else:
                group, item = what // 10, what % 10
                data = None
            length = len(data) if data else gap - 32
            last = index + 1 == len(items)
            node[0:4] = (0 if last else at + 32 + length).to_bytes(4, "little")
            node[4:8] = length.to_bytes(4, "little")
            node[12:14] = group.to_bytes(2, "little")
            node[14:16] = item.to_bytes(2, "little")
            chunks.append((at, bytes(node) + (data or b"")))
            at += 32 + length
        return chunks, max(size, at)
    header[12:16] = bytes([0, rng.choice([0, 1]), 0, 2])
    total = others + len(portraits)
    table_at = 512
    palettes_at = table_at + 28 * total
    literal_at = palettes_at + 16
    literal = bytearray(palette_v2(palette))
    nodes = bytearray()
    portrait_data = []
    for (group, item), w, h in portraits:
        data = len(rle8(b"")).to_bytes(4, "little") + rle8(portrait_pixels(rng, w, h))
        portrait_data.append(((group, item), w, h, len(literal), data))
        literal += data
    hole_from = len(literal)
    spread = (size - literal_at - hole_from) // max(1, others)
    sprites = [("other", k) for k in range(before)] + [("portrait", p) for p in portrait_data] + \
              [("other", k) for k in range(before, others)]
    for kind, what in sprites:
        node = bytearray(28)
        if kind == "portrait":
            (group, item), w, h, offset, data = what
            length = len(data)
            fmt = 2
        else:
            group, item, w, h = what // 10, what % 10, 64, 64
            offset, length, fmt = hole_from + what * spread, spread, 4
        node[0:2] = group.to_bytes(2, "little")
        node[2:4] = item.to_bytes(2, "little")
        node[4:6] = w.to_bytes(2, "little")
        node[6:8] = h.to_bytes(2, "little")
        node[14] = fmt
        node[15] = 8
        node[16:20] = offset.to_bytes(4, "little")
        node[20:24] = length.to_bytes(4, "little")
        nodes += node
    header[36:40] = table_at.to_bytes(4, "little")
    header[40:44] = total.to_bytes(4, "little")
    header[44:48] = palettes_at.to_bytes(4, "little")
    header[48:52] = (1).to_bytes(4, "little")
    header[52:56] = literal_at.to_bytes(4, "little")
    header[56:60] = (size - literal_at).to_bytes(4, "little")
    header[60:64] = size.to_bytes(4, "little")
    palette_node = bytearray(16)
    palette_node[4:6] = (256).to_bytes(2, "little")
    palette_node[12:16] = (1024).to_bytes(4, "little")
    return [(0, bytes(header) + bytes(nodes) + bytes(palette_node) + bytes(literal))], size


def palette_v2(palette):
    return b"".join(palette[i:i + 3] + b"\0" for i in range(0, 768, 3))


def write_sparse(path, chunks, size):
    with open(path, "wb") as f:
        for at, data in chunks:
            f.seek(at)
            f.write(data)
        f.truncate(size)


def real_shapes(out, chars, stages, seed, scale):
    rng = random.Random(seed)
    used = set()
    companion_pool = [rng.randbytes(max(1, int(rng.randint(64, 1024) * scale))) for _ in range(32)]
    capitals_written = False
    # The archives draw from a generator of their own, so that every other file stays as it was before them.
    archive_rng = random.Random(seed + 1)
    archive_pool = [sprite_archive(archive_rng) for _ in range(24)]

    chars_root = os.path.join(out, "chars")
    os.makedirs(chars_root)
    for _ in range(chars):
        name = make_name(rng, used)
        folder_name = real_folder_name(rng, used) if rng.random() < 0.5 else name
        place = rng.random()
        if place < 0.86:
            folder = os.path.join(chars_root, folder_name)
        elif place < 0.97:
            folder = os.path.join(chars_root, rng.choice(PACKS), folder_name)
        else:
            folder = os.path.join(chars_root, rng.choice(PACKS), "Set %d" % rng.randint(1, 5), folder_name)
        os.makedirs(folder, exist_ok=True)
        defs = def_count(rng)
        files = max(defs, lognormal(rng, 36, 135, 1, 427))
        subfolders = [os.path.join(folder, sub) for sub in rng.sample(SUBFOLDERS, rng.randint(0, 3))]
        for sub in subfolders:
            os.makedirs(sub, exist_ok=True)

        for index in range(defs):
            encoding = pick_weighted(rng, CHARS_ENCODINGS)
            line_end = pick_weighted(rng, LINE_ENDS)
            size = lognormal(rng, 947, 1400, 347, 56 * 1024, tail=0.04)
            where = folder
            if index == 0:
                def_name = name + ".def"
                if not capitals_written and rng.random() < 0.01:
                    def_name = name.upper() + ".DEF"
                    capitals_written = True
                # A few characters keep their .def right in chars/, beside their folder.
                if place < 0.01:
                    where = chars_root
                lines = real_char_def(rng, name, encoding, size, True)
            else:
                kind = rng.random()
                if kind < 0.785:
                    def_name = "%s%s.def" % (name, rng.choice(["_ai", "-hd", "_old", "2", "_edit", "_v%d" % index]))
                    lines = real_char_def(rng, name, encoding, size, True)
                elif kind < 0.935:
                    def_name = rng.choice(["intro.def", "ending.def"])
                    if subfolders and rng.random() < 0.5:
                        where = rng.choice(subfolders)
                    lines = storyboard_def(rng, encoding, size)
                else:
                    def_name = rng.choice(["victory.def", "story.def", "fx.def", name + "_select.def"])
                    lines = storyboard_def(rng, encoding, size)
            path = os.path.join(where, def_name)
            if os.path.exists(path):
                continue
            write(path, encoded(lines, rng, encoding, line_end), def_time(rng))
        write_sparse(os.path.join(folder, name + ".spr"), *archive_rng.choice(archive_pool))
        for index in range(files - defs):
            extension = rng.choice(COMPANION_EXTENSIONS)
            where = rng.choice(subfolders) if subfolders and rng.random() < 0.4 else folder
            write(os.path.join(where, "%s%d.%s" % (rng.choice(SYLLABLES), index, extension)),
                  rng.choice(companion_pool))

    stages_root = os.path.join(out, "stages")
    os.makedirs(stages_root)
    for _ in range(stages):
        name = make_name(rng, used)
        place = rng.random()
        if place < 0.55:
            folder = stages_root
        elif place < 0.95:
            folder = os.path.join(stages_root, rng.choice(PACKS))
        else:
            folder = os.path.join(stages_root, rng.choice(PACKS), real_folder_name(rng, used))
        os.makedirs(folder, exist_ok=True)
        encoding = pick_weighted(rng, STAGES_ENCODINGS)
        size = lognormal(rng, 5200, 17800, 827, 458 * 1024, tail=0.02)
        lines = real_stage_def(rng, name, encoding, size, rng.random() < 96 / 263)
        write(os.path.join(folder, name + ".def"), encoded(lines, rng, encoding, pick_weighted(rng, LINE_ENDS)),
              def_time(rng))
        for extension in ("sff", "mp3")[: rng.randint(1, 2)]:
            write(os.path.join(folder, "%s.%s" % (name, extension)), rng.choice(companion_pool))

    data = os.path.join(out, "data")
    os.makedirs(data)
    for name in ("select.def", "system.def", "fight.def", "motif.def", "options.def", "intro.def", "ending.def",
                 "storyboard.def"):
        write(os.path.join(data, name), ("; %s\r\n[Characters]\r\n" % name).encode(), def_time(rng))
    for name in ("common1.cns", "fight.spr", "system.spr", "fight.snd", "readme.txt"):
        write(os.path.join(data, name), rng.choice(companion_pool))


def main():
    parser = argparse.ArgumentParser(description="Write a deterministic synthetic game folder for benchmarks.")
    parser.add_argument("out", help="the game folder to write")
    parser.add_argument("--chars", type=int, default=5000, help="number of characters (default 5000)")
    parser.add_argument("--stages", type=int, default=1000, help="number of stages (default 1000)")
    parser.add_argument("--seed", type=int, default=1, help="random seed (default 1)")
    parser.add_argument("--size-scale", type=float, default=1.0,
                        help="factor for the sizes of the companion files (default 1.0)")
    parser.add_argument("--real-shapes", action="store_true",
                        help="draw sizes, counts, encodings and names from real game folders")
    args = parser.parse_args()

    wanted = "format=%d chars=%d stages=%d seed=%d size-scale=%g%s\n" % (
        FORMAT, args.chars, args.stages, args.seed, args.size_scale, " real-shapes" if args.real_shapes else "")
    stamp = os.path.join(args.out, STAMP)
    if os.path.exists(args.out):
        if not os.path.isfile(stamp):
            if os.listdir(args.out):
                sys.exit("%s exists and was not made by this script; not touching it" % args.out)
        else:
            with open(stamp) as f:
                if f.read() == wanted:
                    print("%s is up to date (%s)" % (args.out, wanted.strip()))
                    return
            shutil.rmtree(args.out)
    os.makedirs(args.out, exist_ok=True)
    if args.real_shapes:
        real_shapes(args.out, args.chars, args.stages, args.seed, args.size_scale)
    else:
        generate(args.out, args.chars, args.stages, args.seed, args.size_scale)
    with open(stamp, "w") as f:
        f.write(wanted)
    print("wrote %s (%s)" % (args.out, wanted.strip()))


if __name__ == "__main__":
    main()
