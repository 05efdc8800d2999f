#!/usr/bin/env python3
"""Checks tolvek-cli import-tmx --as map against the peer tile editor, Debian's "tiled"
package, on tilesets whose picture is no palette as it stands: the codes imported name
the blocks of the peer's own cells (tiled --export-map to its JSON form, whose gids
give each cell's tile, and the peer's columns for the tileset), and the palette that
--palette writes draws the map (tolvek-cli render-map at 32 pixels a tile) with the
pixels of the peer's tmxrasterizer.

Cases: the peer's desert example (32 x 32 tiles, margin and spacing of 1 pixel, in a
TSX file of its own); its sewers example, a tileset of the older form without columns
or tile count, of 24 x 24 tiles, whose cells only are compared (scaled by 4 / 3, no two
samplings draw its pixels alike); and a small map made here over 16 x 16 tiles with a
margin of 2 and a spacing of 1, in the older form, in a PNG picture. The examples are
taken from the peer's package where it ships them, and skipped, saying so, where not.

    peertilesets.py TOLVEK_CLI

Ends with 77 (skipped) when the peer is not installed."""

import base64
import gzip
import json
import os
import shutil
import struct
import subprocess
import sys
import zlib

from peerexport import HEX, differing_pixels, run, run_cases

EXAMPLES = "/usr/share/doc/tiled/examples"


def write_png(path, width, height, pixel):
    """An 8-bit RGB PNG of pixel(x, y) = (red, green, blue)."""
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    with open(path, "wb") as picture:
        picture.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                      + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def gids_of(layer):
    """A layer's gids from its JSON "data": an array, or base64 of little-endian words,
    raw or packed with zlib or gzip."""
    if layer.get("encoding") != "base64":
        return layer["data"]
    packed = base64.b64decode(layer["data"])
    raw = {"zlib": zlib.decompress, "gzip": gzip.decompress}.get(layer.get("compression", ""), bytes)(packed)
    return list(struct.unpack(f"<{len(raw) // 4}I", raw))


def peer_cells(tile_map, layer_name, folder):
    """The gids of the layer as the peer writes them, and the columns it gives the
    map's first tileset, from its own file where the map names one."""
    run("tiled", "--export-map", tile_map, "peer.json", cwd=folder)
    with open(os.path.join(folder, "peer.json")) as peer:
        exported = json.load(peer)
    layer = next(layer for layer in exported["layers"] if layer["name"] == layer_name)
    tileset = exported["tilesets"][0]
    if "source" in tileset:
        run("tiled", "--export-tileset", tileset["source"], "peer-tileset.json", cwd=folder)
        with open(os.path.join(folder, "peer-tileset.json")) as peer:
            tileset = dict(json.load(peer), firstgid=tileset["firstgid"])
    return gids_of(layer), tileset["firstgid"], tileset["columns"]


def check_tileset(cli, folder, tile_map, layer, draws=True):
    refused = subprocess.run([cli, "import-tmx", tile_map, "ours.map", "--as", "map", "--layer", layer], cwd=folder,
                             capture_output=True, text=True, timeout=600)
    if refused.returncode != 1 or "its picture is no palette" not in refused.stderr:
        raise AssertionError(f"{tile_map} without --palette: status {refused.returncode}, {refused.stderr!r}")
    run(cli, "import-tmx", tile_map, "ours.map", "--as", "map", "--layer", layer, "--palette", "ours.bmp", cwd=folder)
    gids, first_gid, columns = peer_cells(tile_map, layer, folder)
    with open(os.path.join(folder, "ours.map")) as ours:
        codes = "".join(ours.read().split()[2:])
    expected = "".join(HEX[(gid - first_gid) % columns] + HEX[(gid - first_gid) // columns] for gid in gids)
    if codes != expected:
        wrong = next(i for i in range(0, min(len(codes), len(expected)), 2) if codes[i:i + 2] != expected[i:i + 2])
        raise AssertionError(f"{tile_map}: cell {wrong // 2} is {codes[wrong:wrong + 2]!r}, not the peer's {expected[wrong:wrong + 2]!r}")
    if not draws:
        return
    run("tmxrasterizer", "--tilesize", "32", "--no-smoothing", "--show-layer", layer, tile_map, "peer.png", cwd=folder)
    run(cli, "render-map", "ours.map", "ours.bmp", "ours.png", cwd=folder)
    differing = differing_pixels("peer.png", "ours.png", folder)
    if differing:
        raise AssertionError(f"{tile_map}: the peer draws {differing:.0f} pixels otherwise than our palette")


def copy_examples(folder, *names):
    for name in names:
        if not os.path.exists(os.path.join(EXAMPLES, name)):
            print(f"the peer's package has no {name}: skipped")
            return False
        shutil.copy(os.path.join(EXAMPLES, name), folder)
    return True


def desert(cli, _program_folder, folder):
    if copy_examples(folder, "desert.tmx", "desert.tsx", "tmw_desert_spacing.png"):
        check_tileset(cli, folder, "desert.tmx", "Ground")


def sewers(cli, _program_folder, folder):
    if copy_examples(folder, "sewers.tmx", "sewer_tileset.png"):
        check_tileset(cli, folder, "sewers.tmx", "Bottom", draws=False)


def spaced_sixteen(cli, _program_folder, folder):
    # 4 x 3 tiles of 16 x 16 pixels, a margin of 2, a spacing of 1, and no margin on the
    # right or at the bottom, which the peer does not need.
    write_png(os.path.join(folder, "spaced.png"), 2 + 4 * 17 - 1, 2 + 3 * 17 - 1,
              lambda x, y: ((x * 37) % 256, (y * 53) % 256, ((x // 17) * 60 + (y // 17) * 20) % 256))
    cells = [(x * 5 + y * 7) % 12 + 1 for y in range(9) for x in range(11)]
    with open(os.path.join(folder, "spaced.tmx"), "w") as tile_map:
        tile_map.write(f"""<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" orientation="orthogonal" renderorder="right-down" width="11" height="9" tilewidth="16" tileheight="16" infinite="0">
 <tileset firstgid="1" name="spaced" tilewidth="16" tileheight="16" margin="2" spacing="1">
  <image source="spaced.png" width="69" height="52"/>
 </tileset>
 <layer id="1" name="ground" width="11" height="9"><data encoding="csv">{",".join(map(str, cells))}</data></layer>
</map>
""")
    check_tileset(cli, folder, "spaced.tmx", "ground")


def main():
    cli = os.path.abspath(sys.argv[1])
    if not shutil.which("tiled") or not shutil.which("tmxrasterizer"):
        print("the peer's tiled and tmxrasterizer are not installed: skipped")
        return 77
    return run_cases((desert, sewers, spaced_sixteen), cli, None, "the peer's cells and pictures come through our palette")


if __name__ == "__main__":
    sys.exit(main())
