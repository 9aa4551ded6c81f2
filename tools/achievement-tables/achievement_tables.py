#!/usr/bin/env python3
"""Writes the five percent tables of the game-over achievement board from simulated games.

    build/tools/slidefall-sim/slidefall-sim --scene-version 2 --games 10000 \\
        | tools/achievement-tables/achievement_tables.py assets/Data

A value's percent is its mid-rank among the simulated games: the share of games below it plus
half the share equal to it, so a median game rates about 50 and a game better than nearly all
rates 99. Values rating 0 have no row (0 %, no highlight): doing none of a thing earns nothing. Rows
are written only where the percent changes, and stop at 99.
"""
import collections
import json
import math
import pathlib
import sys

# (file, threshold field, simulator field)
TABLES = [
    ("data_achievement_removeNumber", "remove_num", "rows_cleared"),
    ("data_achievement_iceNumber", "ice_num", "frozen_cleared"),
    ("data_achievement_comboNumber", "combo_num", "combo_times"),
    ("data_achievement_stepScore", "step_score_num", "keep_scoring"),
    ("data_achievement_skillMoves", "skill_num", "skillful_moves"),
]
TOP = 99


def rows_for(values):
    counts = collections.Counter(values)
    total = len(values)
    rows = []
    below = 0
    for value in range(0, max(values) + 1):
        here = counts.get(value, 0)
        percent = min(TOP, math.floor(100.0 * (below + 0.5 * here) / total + 0.5))
        below += here
        if value == 0:
            continue
        if percent <= (rows[-1][1] if rows else 0):
            continue
        rows.append((value, percent))
        if percent >= TOP:
            break
    return rows


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: achievement_tables.py OUTPUT_FOLDER < simulator-lines")
    folder = pathlib.Path(sys.argv[1])
    games = [json.loads(line) for line in sys.stdin if '"seed"' in line]
    if not games:
        sys.exit("no games on standard input")
    for name, threshold, field in TABLES:
        rows = rows_for([game[field] for game in games])
        lines = [json.dumps({threshold: value, "percent": percent}) for value, percent in rows]
        text = '{"data": [\n  ' + ",\n  ".join(lines) + "\n]}\n"
        (folder / (name + ".json")).write_text(text)
        print(f"{name}: {len(rows)} rows", file=sys.stderr)


if __name__ == "__main__":
    main()
