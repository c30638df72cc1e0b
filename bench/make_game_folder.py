#!/usr/bin/env python3
"""Writes a synthetic game folder for the benchmarks, the same bytes for the same arguments.

    make_game_folder.py OUT [--chars N] [--stages N] [--seed N] [--size-scale F]

OUT receives chars/, stages/ and data/:
  chars/   N characters, most in a folder of their own, the rest in packs one or two folders deep. Each has a
           .def of 1-2 KB that names its display name near the top (some in Shift_JIS, some with a byte-order
           mark or LF line ends), large .cns and .air texts, an .sff binary and an .snd binary; some add a
           palette .def without the display name, storyboards (intro.def, ending.def) or a readme.
  stages/  N stages: a .def of 0.5-4 KB with a [StageInfo] section, a third of them with the display name too,
           and an .sff binary, some in pack folders.
  data/    the game's own .def files (select.def among them) and a few others.

Every .def gets a fixed modification time between 2015 and 2024, so that date sorts have work to do.
--size-scale multiplies the sizes of the companion files (.cns, .air, .sff, .snd), which the scan lists but
never reads; 1.0 gives about 100 KB of them per character (about 600 MB for the default counts).

OUT is rewritten only when it was made by this script with other arguments or by an older version of it; a
folder that this script did not make is refused. The arguments are kept in OUT/.game_folder_args.
"""

import argparse
import os
import random
import shutil
import sys

STAMP = ".game_folder_args"
# Raised whenever the files written for the same arguments change, so that a kept folder is made anew.
FORMAT = 2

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
        "sprites = %s.sff" % name,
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
        write(os.path.join(folder, name + ".sff"), rng.choice(sff_pool))
        write(os.path.join(folder, name + ".snd"), rng.choice(snd_pool))
        write(os.path.join(folder, name + ".cmd"), b"[Command]\r\nname = \"a\"\r\ncommand = a\r\n" * 40)
        if rng.random() < 0.2:
            palettes = "; palette list\r\n[Palettes]\r\n" + "".join(
                "pal%d = pal%d.act\r\n" % (i, i) for i in range(1, 13))
            write(os.path.join(folder, name + "_pal.def"), palettes.encode(), def_time(rng))
        if rng.random() < 0.1:
            for board in ("intro.def", "ending.def"):
                story = "[SceneDef]\r\nspr = %s.sff\r\n" % board[:-4]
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
        write(os.path.join(folder, name + ".sff"), rng.choice(sff_pool))

    data = os.path.join(out, "data")
    os.makedirs(data)
    for name in ("select.def", "system.def", "fight.def", "motif.def", "options.def"):
        write(os.path.join(data, name), ("; %s\r\n[Characters]\r\n" % name).encode(), def_time(rng))
    for name in ("common.cns", "fight.sff", "system.sff", "readme.txt"):
        write(os.path.join(data, name), rng.choice(snd_pool))


def main():
    parser = argparse.ArgumentParser(description="Write a deterministic synthetic game folder for benchmarks.")
    parser.add_argument("out", help="the game folder to write")
    parser.add_argument("--chars", type=int, default=5000, help="number of characters (default 5000)")
    parser.add_argument("--stages", type=int, default=1000, help="number of stages (default 1000)")
    parser.add_argument("--seed", type=int, default=1, help="random seed (default 1)")
    parser.add_argument("--size-scale", type=float, default=1.0,
                        help="factor for the sizes of the companion files (default 1.0)")
    args = parser.parse_args()

    wanted = "format=%d chars=%d stages=%d seed=%d size-scale=%g\n" % (
        FORMAT, args.chars, args.stages, args.seed, args.size_scale)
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
    generate(args.out, args.chars, args.stages, args.seed, args.size_scale)
    with open(stamp, "w") as f:
        f.write(wanted)
    print("wrote %s (%s)" % (args.out, wanted.strip()))


if __name__ == "__main__":
    main()
