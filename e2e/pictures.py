"""Pictures for the end-to-end checks: the screen as the X server shows it, the BMP
files the programs draw from, and whether an area of the screen shows a given picture."""

import struct


class Picture:
    """An RGB picture, three bytes a pixel, rows from the top."""

    def __init__(self, width, height, data, offset=0):
        self.width = width
        self.height = height
        self.data = data
        self.offset = offset

    def pixel(self, x, y):
        i = self.offset + 3 * (self.width * y + x)
        return (self.data[i], self.data[i + 1], self.data[i + 2])

    def row(self, y, left=0, width=None):
        """The bytes of `width` pixels of row y from column `left`."""
        width = self.width - left if width is None else width
        i = self.offset + 3 * (self.width * y + left)
        return self.data[i : i + 3 * width]


def crop(picture, left, top, width, height):
    rows = b"".join(picture.row(y, left, width) for y in range(top, top + height))
    return Picture(width, height, rows)


def _ppm_tokens(data, count):
    """The first `count` header tokens of a PPM file and the offset of its pixels."""
    tokens = []
    i = 0
    while len(tokens) < count:
        while data[i : i + 1].isspace():
            i += 1
        if data[i : i + 1] == b"#":
            while data[i : i + 1] not in (b"\n", b""):
                i += 1
            continue
        start = i
        while not data[i : i + 1].isspace():
            i += 1
        tokens.append(data[start:i])
    return tokens, i + 1


def read_ppm(data):
    tokens, offset = _ppm_tokens(data, 4)
    if tokens[0] != b"P6" or tokens[3] != b"255":
        raise ValueError("not an 8-bit binary PPM picture")
    width, height = int(tokens[1]), int(tokens[2])
    if len(data) < offset + 3 * width * height:
        raise ValueError("the PPM picture is cut short")
    return Picture(width, height, data, offset)


def read_bmp(path):
    """A BMP file of 8, 24 or 32 bits per pixel, uncompressed."""
    with open(path, "rb") as file:
        data = file.read()
    if data[:2] != b"BM":
        raise ValueError(f"{path} is not a BMP picture")
    offset = struct.unpack_from("<I", data, 10)[0]
    header_size, width, height, _, bits, compression = struct.unpack_from("<IiiHHI", data, 14)
    if compression not in (0, 3) or bits not in (8, 24, 32):
        raise ValueError(f"{path}: {bits}-bit BMP with compression {compression} is not read here")
    palette = []
    if bits == 8:
        colours = struct.unpack_from("<I", data, 46)[0] or 256
        start = 14 + header_size
        palette = [bytes((data[start + 4 * i + 2], data[start + 4 * i + 1], data[start + 4 * i])) for i in range(colours)]
    bottom_up = height > 0
    height = abs(height)
    stride = (width * bits // 8 + 3) & ~3
    step = bits // 8
    pixels = bytearray()
    for y in range(height):
        source = height - 1 - y if bottom_up else y
        line = data[offset + stride * source : offset + stride * source + width * step]
        if bits == 8:
            pixels += b"".join(palette[i] for i in line)
        else:
            for i in range(0, width * step, step):
                pixels += bytes((line[i + 2], line[i + 1], line[i]))
    return Picture(width, height, bytes(pixels))


def difference(screen, area, picture, inset=2, step=3):
    """How far the screen area (left, top, width, height) is from `picture` stretched
    over it: the mean, over sample pixels, of the smallest channel difference to the
    picture's pixels around the matching place, 0 to 255. 0 means the area shows the
    picture; the neighbourhood of one pixel absorbs the rounding of the stretch. An area
    off the screen is as far as can be."""
    left, top, width, height = area
    if left < 0 or top < 0 or left + width > screen.width or top + height > screen.height:
        return 255.0  # off the screen: the user cannot see it
    total = 0
    samples = 0
    for dy in range(inset, height - inset, step):
        sy = min(picture.height - 1, int((dy + 0.5) * picture.height / height))
        source_rows = [picture.row(y) for y in range(max(0, sy - 1), min(picture.height, sy + 2))]
        screen_row = screen.row(top + dy, left, width)
        for dx in range(inset, width - inset, step):
            r, g, b = screen_row[3 * dx : 3 * dx + 3]
            sx = min(picture.width - 1, int((dx + 0.5) * picture.width / width))
            best = 765
            for row in source_rows:
                for i in range(3 * max(0, sx - 1), 3 * min(picture.width, sx + 2), 3):
                    d = abs(row[i] - r) + abs(row[i + 1] - g) + abs(row[i + 2] - b)
                    if d < best:
                        best = d
            total += best
            samples += 1
    return total / (3 * samples)


def is_line_of(screen, points, colour):
    """Whether every one of the screen points has the colour."""
    return all(screen.pixel(x, y) == colour for x, y in points)


def colour_name(rgb):
    return "#%02x%02x%02x" % rgb
