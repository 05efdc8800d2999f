#!/usr/bin/env python3
"""Checks tolvek-cli import-tmx against the peer tile editor, Debian's "tiled" package: a
tile map that the peer itself wrote imports to the bytes we started from. Our own JSON
export, its layer data set to each of the peer's formats (CSV, and base64 plain or
packed with zlib, gzip or zstd), goes through tiled --export-map to TMX, which keeps
that format; import-tmx must give back our file byte for byte.

Cases: the sample project; a random 181 x 181 map over the palette defaut.bmp; a random
1001 x 1001 terrain; and a random 64 x 48 terrain made an infinite map of 16 x 16 chunks
from (-32, -16), whose corner import-tmx must tell.

    peerimport.py TOLVEK_CLI PROGRAM_FOLDER

Ends with 77 (skipped) when the peer is not installed."""

import base64
import gzip
import json
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
import zlib

from peerexport import HEX, PALETTE_COLUMNS, PALETTE_ROWS, TEXTURES, run, write_map, write_terrain

# The layer formats, as the JSON form and the TMX form name them: (encoding, compression).
FORMATS = [("csv", ""), ("base64", ""), ("base64", "zlib"), ("base64", "gzip"), ("base64", "zstd")]
CHUNK = 16


def packed(gids, compression):
    raw = struct.pack(f"<{len(gids)}I", *gids)
    if compression == "zlib":
        return zlib.compress(raw)
    if compression == "gzip":
        return gzip.compress(raw)
    if compression == "zstd":
        return subprocess.run(["zstd", "-q", "-c"], input=raw, capture_output=True, check=True).stdout
    return raw


def set_data(holder, gids, encoding, compression):
    holder["data"] = gids if encoding == "csv" else base64.b64encode(packed(gids, compression)).decode()


def in_format(tile_map, encoding, compression, origin):
    """Our JSON map with its layer data in one format; with an origin, as an infinite map
    of 16 x 16 chunks whose first lies there."""
    tile_map = json.loads(json.dumps(tile_map))
    (layer,) = tile_map["layers"]
    if encoding == "base64":
        layer["encoding"] = "base64"
        if compression:
            layer["compression"] = compression
    gids = layer.pop("data")
    if origin is None:
        set_data(layer, gids, encoding, compression)
        return tile_map
    tile_map["infinite"] = True
    width = layer["width"]
    layer["chunks"] = []
    for top in range(0, layer["height"], CHUNK):
        for left in range(0, width, CHUNK):
            chunk = {"x": origin[0] + left, "y": origin[1] + top, "width": CHUNK, "height": CHUNK}
            set_data(chunk, [gids[(top + y) * width + left + x] for y in range(CHUNK) for x in range(CHUNK)], encoding, compression)
            layer["chunks"].append(chunk)
    return tile_map


def peer_format(tmx):
    data = ElementTree.parse(tmx).getroot().find("layer/data")
    return data.get("encoding", ""), data.get("compression", "")


def check_import(cli, folder, ours, export_arguments, import_arguments=(), origin=None):
    run(cli, "export-tmx", ours, "ours.tmj", *export_arguments, cwd=folder)
    with open(os.path.join(folder, "ours.tmj")) as exported:
        tile_map = json.load(exported)
    with open(os.path.join(folder, ours), "rb") as original:
        expected = original.read()
    for encoding, compression in FORMATS:
        name = f"{encoding}-{compression or 'plain'}"
        with open(os.path.join(folder, name + ".tmj"), "w") as given:
            json.dump(in_format(tile_map, encoding, compression, origin), given)
        run("tiled", "--export-map", name + ".tmj", name + ".tmx", cwd=folder)
        written = peer_format(os.path.join(folder, name + ".tmx"))
        if written != (encoding, compression):
            raise AssertionError(f"{ours} in {name}: the peer wrote its TMX layer data as {written}")
        told = run(cli, "import-tmx", name + ".tmx", "back.map", *import_arguments, cwd=folder).stderr
        with open(os.path.join(folder, "back.map"), "rb") as back:
            imported = back.read()
        if imported != expected:
            raise AssertionError(f"{ours} in {name}: the import differs from our file ({len(imported)} bytes, not {len(expected)})")
        if origin is not None and f"its cell ({origin[0]}, {origin[1]}) is the cell (0, 0)" not in told:
            raise AssertionError(f"{ours} in {name}: the import does not tell the corner {origin}: {told!r}")


def sample_project(cli, program_folder, folder):
    shutil.copy(os.path.join(program_folder, "data", "maison1.map"), folder)
    check_import(cli, folder, "maison1.map", ["--data", program_folder])


def random_map(cli, program_folder, folder):
    rng = random.Random(181)
    write_map(os.path.join(folder, "random.map"),
              [[HEX[rng.randrange(PALETTE_COLUMNS)] + HEX[rng.randrange(PALETTE_ROWS)] for _ in range(181)] for _ in range(181)])
    check_import(cli, folder, "random.map", ["--palette", os.path.join(program_folder, "defaut.bmp")], ["--as", "map"])


def random_terrain(cli, program_folder, folder):
    rng = random.Random(1001)
    write_terrain(os.path.join(folder, "random.map"), [[rng.randrange(TEXTURES) for _ in range(1001)] for _ in range(1001)])
    check_import(cli, folder, "random.map", ["--data", program_folder])


def infinite_terrain(cli, program_folder, folder):
    rng = random.Random(64)
    write_terrain(os.path.join(folder, "random.map"), [[rng.randrange(TEXTURES) for _ in range(64)] for _ in range(48)])
    check_import(cli, folder, "random.map", ["--data", program_folder], origin=(-32, -16))


def main():
    cli, program_folder = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    if not shutil.which("tiled"):
        print("the peer's tiled is not installed: skipped")
        return 77
    failures = []
    for case in (sample_project, random_map, random_terrain, infinite_terrain):
        with tempfile.TemporaryDirectory(prefix="tolvek-peer-") as folder:
            try:
                case(cli, program_folder, folder)
                print(f"{case.__name__}: what the peer wrote in each layer format imports to our bytes")
            except AssertionError as failure:
                failures.append(f"{case.__name__}: {failure}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
