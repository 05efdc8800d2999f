#!/usr/bin/env python3
"""Checks tolvek-cli import-tmx against the peer tile editor, Debian's "tiled" package: a
tile map that the peer itself wrote imports to the bytes we started from. Our own JSON
export, its layer data set to each of the peer's formats (CSV, and base64 plain or
packed with zlib, gzip or zstd; the oldest, a <tile> element a cell, given as TMX, on
the sample project and the map), goes through tiled --export-map to TMX, which keeps
that format, and to the peer's JSON form, named .json as the peer names it; import-tmx
must give back our file byte for byte from each.

Cases: the sample project, with its tileset embedded and in a TSX file of its own that
the peer writes (tiled --export-tileset); a random 181 x 181 map over the palette
defaut.bmp; a random 1001 x 1001 terrain; and a random 64 x 48 terrain made an infinite
map of 16 x 16 chunks from (-32, -16), whose corner import-tmx must tell.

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
import xml.etree.ElementTree as ElementTree
import zlib

from peerexport import HEX, PALETTE_COLUMNS, PALETTE_ROWS, TEXTURES, run, run_cases, write_map, write_terrain

# The layer formats, as the JSON form and the TMX form name them: (encoding, compression).
# The oldest, a <tile> element a cell, has no JSON form: the peer is given it as TMX.
FORMATS = [("csv", ""), ("base64", ""), ("base64", "zlib"), ("base64", "gzip"), ("base64", "zstd"), ("", "")]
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


def write_tile_elements(tile_map_path, path):
    """Our TMX export with its layer data as one <tile> element a cell."""
    tree = ElementTree.parse(tile_map_path)
    data = tree.getroot().find("layer/data")
    gids = [int(gid) for gid in data.text.split(",")]
    del data.attrib["encoding"]
    data.text = None
    for gid in gids:
        ElementTree.SubElement(data, "tile", {"gid": str(gid)} if gid else {})
    tree.write(path, encoding="UTF-8", xml_declaration=True)


def move_tileset_out(tile_map, folder):
    """Puts our map's tileset in a TSX file of its own, which the peer writes from its
    JSON form, and has the map refer to it."""
    (tileset,) = tile_map["tilesets"]
    first_gid = tileset.pop("firstgid")
    with open(os.path.join(folder, "textures.tsj"), "w") as given:
        json.dump(dict(tileset, type="tileset"), given)
    run("tiled", "--export-tileset", "textures.tsj", "textures.tsx", cwd=folder)
    tile_map["tilesets"] = [{"firstgid": first_gid, "source": "textures.tsx"}]


def peer_format(tmx):
    data = ElementTree.parse(tmx).getroot().find("layer/data")
    return data.get("encoding", ""), data.get("compression", "")


def check_import(cli, folder, ours, export_arguments, import_arguments=(), origin=None, external_tileset=False,
                 tile_elements=True):
    run(cli, "export-tmx", ours, "ours.tmj", *export_arguments, cwd=folder)
    with open(os.path.join(folder, "ours.tmj")) as exported:
        tile_map = json.load(exported)
    if external_tileset:
        move_tileset_out(tile_map, folder)
    with open(os.path.join(folder, ours), "rb") as original:
        expected = original.read()
    for encoding, compression in FORMATS:
        name = f"{encoding or 'xml'}-{compression or 'plain'}"
        if encoding:
            given = name + ".tmj"
            with open(os.path.join(folder, given), "w") as given_file:
                json.dump(in_format(tile_map, encoding, compression, origin), given_file)
        elif tile_elements and origin is None and not external_tileset:
            given = name + "-given.tmx"
            run(cli, "export-tmx", ours, "ours.tmx", *export_arguments, cwd=folder)
            write_tile_elements(os.path.join(folder, "ours.tmx"), os.path.join(folder, given))
        else:
            continue
        run("tiled", "--export-map", given, name + ".tmx", cwd=folder)
        written = peer_format(os.path.join(folder, name + ".tmx"))
        if written != (encoding, compression):
            raise AssertionError(f"{ours} in {name}: the peer wrote its TMX layer data as {written}")
        if external_tileset and ElementTree.parse(os.path.join(folder, name + ".tmx")).getroot().find("tileset").get("source") != "textures.tsx":
            raise AssertionError(f"{ours} in {name}: the peer did not keep the tileset in textures.tsx")
        # The peer's own JSON export, named .json as the peer names it.
        run("tiled", "--export-map", given, name + ".json", cwd=folder)
        for written_map in (name + ".tmx", name + ".json"):
            told = run(cli, "import-tmx", written_map, "back.map", *import_arguments, cwd=folder).stderr
            with open(os.path.join(folder, "back.map"), "rb") as back:
                imported = back.read()
            if imported != expected:
                raise AssertionError(f"{ours} in {written_map}: the import differs from our file ({len(imported)} bytes, not {len(expected)})")
            if origin is not None and f"its cell ({origin[0]}, {origin[1]}) is the cell (0, 0)" not in told:
                raise AssertionError(f"{ours} in {written_map}: the import does not tell the corner {origin}: {told!r}")


def sample_project(cli, program_folder, folder):
    shutil.copy(os.path.join(program_folder, "data", "maison1.map"), folder)
    check_import(cli, folder, "maison1.map", ["--data", program_folder])


def sample_project_with_its_tileset_apart(cli, program_folder, folder):
    shutil.copy(os.path.join(program_folder, "data", "maison1.map"), folder)
    check_import(cli, folder, "maison1.map", ["--data", program_folder], external_tileset=True)


def random_map(cli, program_folder, folder):
    rng = random.Random(181)
    write_map(os.path.join(folder, "random.map"),
              [[HEX[rng.randrange(PALETTE_COLUMNS)] + HEX[rng.randrange(PALETTE_ROWS)] for _ in range(181)] for _ in range(181)])
    check_import(cli, folder, "random.map", ["--palette", os.path.join(program_folder, "defaut.bmp")], ["--as", "map"])


def random_terrain(cli, program_folder, folder):
    rng = random.Random(1001)
    write_terrain(os.path.join(folder, "random.map"), [[rng.randrange(TEXTURES) for _ in range(1001)] for _ in range(1001)])
    # A million <tile> elements would only make the peer slow: that format is tried on the others.
    check_import(cli, folder, "random.map", ["--data", program_folder], tile_elements=False)


def infinite_terrain(cli, program_folder, folder):
    rng = random.Random(64)
    write_terrain(os.path.join(folder, "random.map"), [[rng.randrange(TEXTURES) for _ in range(64)] for _ in range(48)])
    check_import(cli, folder, "random.map", ["--data", program_folder], origin=(-32, -16))


def main():
    cli, program_folder = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    if not shutil.which("tiled"):
        print("the peer's tiled is not installed: skipped")
        return 77
    return run_cases((sample_project, sample_project_with_its_tileset_apart, random_map, random_terrain, infinite_terrain),
                     cli, program_folder, "what the peer wrote in each layer format imports to our bytes")


if __name__ == "__main__":
    sys.exit(main())
