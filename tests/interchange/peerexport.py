#!/usr/bin/env python3
"""Checks tolvek-cli export-tmx against the peer tile editor, Debian's "tiled" package:
its tiled --export-map reads our TMX and TMJ files and finds our cells and collision
marks in them, and its tmxrasterizer draws our TMX with the pixels that tolvek-cli
render and render-map draw at 32 pixels a tile.

Cases: the sample project over the program folder's textures; a random 181 x 181 map
over the palette defaut.bmp; a random 1001 x 1001 terrain. That one is drawn at 4 pixels
a tile over flat textures, so that any sampling gives each cell its texture's colour: at
32 pixels a tile its picture would be 32032 pixels a side, 4 GB, which render refuses.

    peerexport.py TOLVEK_CLI PROGRAM_FOLDER

Ends with 77 (skipped) when the peer is not installed."""

import json
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile

PALETTE_COLUMNS, PALETTE_ROWS = 16, 11  # the whole blocks of defaut.bmp, 512 x 352
TEXTURES = 176
HEX = "0123456789ABCDEF"


def run(*command, cwd):
    result = subprocess.run(command, cwd=cwd, capture_output=True, text=True, timeout=600)
    if result.returncode != 0:
        raise AssertionError(f"{' '.join(command)} ended with {result.returncode}:\n{result.stdout}{result.stderr}")
    return result


def write_terrain(path, rows):
    with open(path, "w", newline="") as terrain:
        header = f" {len(rows[0])} "
        terrain.write(header + " " * (14 - len(header)) + f" {len(rows)} \r\n")
        for row in rows:
            terrain.write("".join(f" {n} " for n in row) + "\r\n")


def read_terrain(path):
    with open(path) as terrain:
        numbers = [int(n) for n in terrain.read().split()]
    width, height = numbers[0], numbers[1]
    return [numbers[2 + y * width:2 + (y + 1) * width] for y in range(height)]


def write_map(path, codes):
    with open(path, "w", newline="") as map_file:
        map_file.write(f"{len(codes[0])}\r\n{len(codes)}\r\n")
        for row in codes:
            map_file.write("".join(row) + "\r\n")


def write_flat_bitmap(path, rgb):
    """A 32 x 32 bitmap of one colour: 24 bits a pixel, rows bottom up."""
    pixels = bytes([rgb[2], rgb[1], rgb[0]]) * 32 * 32
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, 32, 32, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, "wb") as bitmap:
        bitmap.write(header + info + pixels)


def write_collision_table(path, marks):
    with open(path, "w", newline="") as table:
        table.write(" 176 \r\n" + "".join("1\r\n" if mark else "0\r\n" for mark in marks))


def gids_seen_by_peer(ours, folder):
    """The gids of our tile map's one layer, and the collision marks of its tiles, as the
    peer writes them when it converts the map to its JSON form."""
    run("tiled", "--export-map", ours, "peer.tmj", cwd=folder)
    with open(os.path.join(folder, "peer.tmj")) as peer:
        tile_map = json.load(peer)
    (layer,) = tile_map["layers"]
    (tileset,) = tile_map["tilesets"]
    collision = {tile["id"]: next(p["value"] for p in tile["properties"] if p["name"] == "collision")
                 for tile in tileset.get("tiles", [])}
    return layer["data"], collision


def differing_pixels(first, second, folder):
    result = subprocess.run(["compare", "-metric", "AE", first, second, "null:"], cwd=folder, capture_output=True, text=True)
    if result.returncode not in (0, 1):
        raise AssertionError(f"compare {first} {second} failed: {result.stderr}")
    return float(result.stderr.split()[0])


def check_export(cli, folder, ours, arguments, expected_gids, expected_collision, render, tile_size=32):
    """Exports `ours` to TMX and TMJ, has the peer read both and draw the TMX, and
    compares with our cells and with our own drawing, `render`."""
    for output in ("ours.tmx", "ours.tmj"):
        run(cli, "export-tmx", ours, output, *arguments, cwd=folder)
        gids, collision = gids_seen_by_peer(output, folder)
        if gids != expected_gids:
            wrong = next(i for i, (a, b) in enumerate(zip(gids, expected_gids)) if a != b) if len(gids) == len(expected_gids) else None
            raise AssertionError(f"{ours} as {output}: the peer reads {len(gids)} gids, not our {len(expected_gids)} cells"
                                 if wrong is None else f"{ours} as {output}: the peer reads gid {gids[wrong]} at cell {wrong}, "
                                 f"not {expected_gids[wrong]}")
        if collision != expected_collision:
            raise AssertionError(f"{ours} as {output}: the peer reads the collision marks {collision}, not {expected_collision}")
    run("tmxrasterizer", "--tilesize", str(tile_size), "--no-smoothing", "ours.tmx", "peer.png", cwd=folder)
    run(cli, *render, "ours.png", cwd=folder)
    differing = differing_pixels("peer.png", "ours.png", folder)
    if differing:
        raise AssertionError(f"{ours}: the peer draws {differing:.0f} pixels otherwise than tolvek-cli {render[0]}")


def sample_project(cli, program_folder, folder):
    # A game folder of the program folder's textures with a collision table of its own.
    os.makedirs(os.path.join(folder, "game", "data"))
    os.symlink(os.path.join(program_folder, "data", "editor"), os.path.join(folder, "game", "data", "editor"))
    marks = [n % 3 == 0 for n in range(TEXTURES)]
    write_collision_table(os.path.join(folder, "game", "data", "collision.dat"), marks)
    terrain = os.path.join(program_folder, "data", "maison1.map")
    cells = [n for row in read_terrain(terrain) for n in row]
    check_export(cli, folder, terrain, ["--data", "game"], [n + 1 for n in cells],
                 {n: marks[n] for n in range(TEXTURES)}, ["render", terrain, "--data", "game"])


def random_map(cli, program_folder, folder):
    rng = random.Random(181)
    blocks = [[(rng.randrange(PALETTE_COLUMNS), rng.randrange(PALETTE_ROWS)) for _ in range(181)] for _ in range(181)]
    write_map(os.path.join(folder, "random.map"), [[HEX[c] + HEX[r] for c, r in row] for row in blocks])
    palette = os.path.join(program_folder, "defaut.bmp")
    check_export(cli, folder, "random.map", ["--palette", palette],
                 [r * PALETTE_COLUMNS + c + 1 for row in blocks for c, r in row], {},
                 ["render-map", "random.map", palette, "--zoom", "2"])


def random_terrain(cli, program_folder, folder):
    rng = random.Random(1001)
    os.makedirs(os.path.join(folder, "flat", "data", "editor"))
    for n in range(TEXTURES):
        write_flat_bitmap(os.path.join(folder, "flat", "data", "editor", f"p{n}.bmp"),
                          ((n * 67 + 13) % 256, (n * 131 + 7) % 256, (n * 29 + 40) % 256))
    rows = [[rng.randrange(TEXTURES) for _ in range(1001)] for _ in range(1001)]
    write_terrain(os.path.join(folder, "random.map"), rows)
    check_export(cli, folder, "random.map", ["--data", "flat"], [n + 1 for row in rows for n in row], {},
                 ["render", "random.map", "--data", "flat", "--tile-size", "4"], tile_size=4)


def run_cases(cases, cli, program_folder, held):
    """Runs each case in a scratch folder of its own, saying `held` of those that pass
    and then why the others failed; the exit code: 1 when any failed."""
    failures = []
    for case in cases:
        with tempfile.TemporaryDirectory(prefix="tolvek-peer-") as folder:
            try:
                case(cli, program_folder, folder)
                print(f"{case.__name__}: {held}")
            except AssertionError as failure:
                failures.append(f"{case.__name__}: {failure}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


def main():
    cli, program_folder = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    if not shutil.which("tiled") or not shutil.which("tmxrasterizer"):
        print("the peer's tiled and tmxrasterizer are not installed: skipped")
        return 77
    return run_cases((sample_project, random_map, random_terrain), cli, program_folder,
                     "the peer reads and draws our export as we do")


if __name__ == "__main__":
    sys.exit(main())
