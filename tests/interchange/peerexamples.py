#!/usr/bin/env python3
"""Checks tolvek-cli import-tmx on the example maps that the peer tile editor ships with
Debian's "tiled" package: maps that no one here wrote, with several tilesets, tiles of
other sizes, margins and spacing, other orientations and flipped tiles.

Each tile layer, with each tileset it uses chosen by --tileset, imports as a terrain
whose cells are the tile numbers that the peer's own CSV export gives the cells of that
tileset, and 0 elsewhere (--missing-as-empty, --empty-as-zero); without --tileset, a
layer of one tileset imports the same, and a layer of several is refused, naming each
with its count of cells. A layer holding a flipped tile is refused, naming it. A map of
another orientation imports with its orientation told. A small map over the examples'
collection of images, whose ids leave a gap and pass its tile count, is made here.

    peerexamples.py TOLVEK_CLI

Ends with 77 (skipped) when the peer or its examples are not installed."""

import base64
import glob
import gzip
import json
import os
import shutil
import struct
import subprocess
import sys
import zlib

from peerexport import read_terrain, run, run_cases

EXAMPLES = "/usr/share/doc/tiled/examples"
FLIPS = 0xF0000000


def copy_examples(folder):
    """The examples in `folder`, each packed map and tileset unpacked beside its packed file."""
    examples = os.path.join(folder, "examples")
    shutil.copytree(EXAMPLES, examples)
    for packed in glob.glob(os.path.join(examples, "**", "*.gz"), recursive=True):
        with gzip.open(packed, "rb") as source, open(packed[:-3], "wb") as unpacked:
            unpacked.write(source.read())
    return examples


def tile_layers(layers):
    for layer in layers:
        if layer["type"] == "group":
            yield from tile_layers(layer["layers"])
        elif layer["type"] == "tilelayer":
            yield layer


def gids_of(layer, holder):
    """The gids of a layer or a chunk as the peer's JSON export writes them, in the map's
    own layer format."""
    if isinstance(holder["data"], list):
        return holder["data"]
    raw = base64.b64decode(holder["data"])
    compression = layer.get("compression", "")
    if compression == "zlib":
        raw = zlib.decompress(raw)
    elif compression == "gzip":
        raw = gzip.decompress(raw)
    elif compression == "zstd":
        raw = subprocess.run(["zstd", "-q", "-d", "-c"], input=raw, capture_output=True, check=True).stdout
    return list(struct.unpack(f"<{len(raw) // 4}I", raw))


def peer_reading(map_path, folder):
    """What the peer reads in the map: its orientation, tilesets, and for each tile layer
    named once, its gids and the tile numbers of its own CSV export (-1 for empty)."""
    run("tiled", "--export-map", "--embed-tilesets", map_path, "peer.json", cwd=folder)
    with open(os.path.join(folder, "peer.json")) as exported:
        peer = json.load(exported)
    layers = list(tile_layers(peer["layers"]))
    names = [layer["name"] for layer in layers]
    run("tiled", "--export-map", map_path, "peer.csv", cwd=folder)
    read = []
    for layer in layers:
        if names.count(layer["name"]) > 1:
            continue
        csv = "peer.csv" if len(layers) == 1 else f"peer_{layer['name']}.csv"
        with open(os.path.join(folder, csv)) as numbers:
            rows = [[int(n) for n in line.split(",")] for line in numbers.read().splitlines() if line.strip()]
        read.append((layer["name"], *layer_cells(layer, rows, peer["tilesets"])))
    return peer.get("orientation", "orthogonal"), peer["tilesets"], read


def layer_cells(layer, rows, tilesets):
    """The gids of a layer, over its chunks' box for an infinite map as import-tmx takes
    it, and the tile number of each in the peer's CSV export (-1 for empty). That covers
    the map's own rectangle from (0, 0): the rest of a box comes from the gids."""
    if "chunks" not in layer:
        return gids_of(layer, layer), [n for row in rows for n in row]
    chunks = layer["chunks"]
    left, top = min(c["x"] for c in chunks), min(c["y"] for c in chunks)
    width = max(c["x"] + c["width"] for c in chunks) - left
    height = max(c["y"] + c["height"] for c in chunks) - top
    gids = [0] * (width * height)
    for chunk in chunks:
        for i, gid in enumerate(gids_of(layer, chunk)):
            gids[(chunk["y"] + i // chunk["width"] - top) * width + chunk["x"] + i % chunk["width"] - left] = gid
    tiles = []
    for i, gid in enumerate(gids):
        x, y = left + i % width, top + i // width
        if 0 <= y < len(rows) and 0 <= x < len(rows[y]):
            tiles.append(rows[y][x])
        else:
            holder = tileset_of(tilesets, gid)
            tiles.append(-1 if holder is None else (gid & ~FLIPS) - next(t["firstgid"] for t in tilesets if t["name"] == holder))
    return gids, tiles


def tileset_of(tilesets, gid):
    holders = [tileset for tileset in tilesets if tileset["firstgid"] <= gid & ~FLIPS]
    return max(holders, key=lambda tileset: tileset["firstgid"])["name"] if gid & ~FLIPS and holders else None


def check_map(cli, folder, map_path):
    orientation, tilesets, layers = peer_reading(map_path, folder)
    if not layers:
        raise AssertionError(f"{map_path}: the peer reads no tile layer in it")
    for name, gids, tiles in layers:
        where = f"{os.path.relpath(map_path, folder)}, layer {name!r}"
        owners = [tileset_of(tilesets, gid) for gid in gids]
        used = sorted({owner for owner in owners if owner}, key=lambda tileset: owners.index(tileset))
        for chosen in [None] + used:
            arguments = ["--layer", name, "--empty-as-zero"] + (["--tileset", chosen, "--missing-as-empty"] if chosen else [])
            result = subprocess.run([cli, "import-tmx", map_path, "out.map", *arguments], cwd=folder, capture_output=True,
                                    text=True, timeout=600)
            told = result.stderr
            flipped = any(gid & FLIPS and owner == (chosen or owner) for gid, owner in zip(gids, owners))
            if chosen is None and len(used) > 1:
                counts = ", ".join(f'"{tileset}" ({owners.count(tileset)} cell{"s" if owners.count(tileset) > 1 else ""})'
                                   for tileset in sorted(used, key=[t["name"] for t in tilesets].index))
                if result.returncode != 1 or f"holds tiles of {len(used)} tilesets, {counts};" not in told:
                    raise AssertionError(f"{where}: a layer of {len(used)} tilesets is not refused, naming them: {told!r}")
                continue
            if flipped:
                if result.returncode != 1 or " is flipped " not in told:
                    raise AssertionError(f"{where}: a flipped tile is not refused, named: {told!r}")
                continue
            if result.returncode != 0:
                raise AssertionError(f"{where}, tileset {chosen!r}: the import failed: {told}")
            ours = [n for row in read_terrain(os.path.join(folder, "out.map")) for n in row]
            expected = [tile if tile >= 0 and owner == (chosen or owner) else 0 for tile, owner in zip(tiles, owners)]
            if ours != expected:
                first = next(i for i, (a, b) in enumerate(zip(ours, expected)) if a != b) if len(ours) == len(expected) else 0
                raise AssertionError(f"{where}, tileset {chosen!r}: cell {first} is {ours[first:first + 1]}, "
                                     f"where the peer's CSV export gives {expected[first:first + 1]}")
            if orientation != "orthogonal" and f'the map is "{orientation}"' not in told:
                raise AssertionError(f"{where}: the {orientation} orientation dropped is not told: {told!r}")


def examples_with_several_tilesets(cli, _, folder):
    examples = copy_examples(folder)
    for path in sorted(glob.glob(os.path.join(examples, "sewer_automap", "rule_*.tmx"))):
        check_map(cli, folder, path)


def examples_of_one_tileset(cli, _, folder):
    examples = copy_examples(folder)
    for name in ("sewers.tmx", "desert.tmx", "orthogonal-outside.tmx", "perspective_walls.tmx", "rpg/island.tmx",
                 "sewer_automap/sewers.tmx"):
        check_map(cli, folder, os.path.join(examples, name))


def examples_of_other_orientations(cli, _, folder):
    examples = copy_examples(folder)
    for name in ("isometric_grass_and_water.tmx", "isometric_staggered_grass_and_water.tmx", "hexagonal-mini.tmx",
                 "test_hexagonal_tile_60x60x30.tmx"):
        check_map(cli, folder, os.path.join(examples, name))


def layer_of_several_tilesets(cli, _, folder):
    """No example layer mixes tilesets, as many games' maps do: this one holds tiles of the
    examples' desert.tsx and perspective_walls.tsx, one of them flipped."""
    examples = copy_examples(folder)
    with open(os.path.join(examples, "mixed.tmx"), "w") as mixed:
        mixed.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                    '<map version="1.5" orientation="orthogonal" width="4" height="2" tilewidth="32" tileheight="32">\n'
                    ' <tileset firstgid="1" source="desert.tsx"/>\n <tileset firstgid="49" source="perspective_walls.tsx"/>\n'
                    ' <layer id="1" name="mixed" width="4" height="2"><data encoding="csv">'
                    f'1,49,5,0,50,{0x80000000 + 49},48,30</data></layer>\n'
                    '</map>\n')
    check_map(cli, folder, os.path.join(examples, "mixed.tmx"))


def collection_of_images(cli, _, folder):
    """The examples' objs.tsx has the ids 0 to 62 but 47, and a tile count of 62."""
    examples = copy_examples(folder)
    with open(os.path.join(examples, "sticker-knight", "map", "things.tmx"), "w") as things:
        things.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                     '<map version="1.5" orientation="orthogonal" width="3" height="2" tilewidth="32" tileheight="32">\n'
                     ' <tileset firstgid="1" source="objs.tsx"/>\n'
                     ' <layer id="1" name="things" width="3" height="2"><data encoding="csv">1,49,63,47,0,2</data></layer>\n'
                     '</map>\n')
    check_map(cli, folder, os.path.join(examples, "sticker-knight", "map", "things.tmx"))


def main():
    cli = os.path.abspath(sys.argv[1])
    if not shutil.which("tiled") or not os.path.isdir(EXAMPLES):
        print("the peer's tiled and its examples are not installed: skipped")
        return 77
    return run_cases((examples_with_several_tilesets, examples_of_one_tileset, examples_of_other_orientations, layer_of_several_tilesets,
                      collection_of_images),
                     cli, None, "each layer imports the tiles that the peer's CSV export gives")


if __name__ == "__main__":
    sys.exit(main())
