"""The bytes the programs must write: the game's files as a user expects to find them."""


def number(value):
    """A number as the game's files print it: a blank or a minus, the digits, a blank."""
    return (f" {value} " if value >= 0 else f"{value} ").encode()


def terrain_file(rows):
    """A terrain of the given rows of texture numbers: the width and the height (the
    height at column 15), then one line of cells per row, each line ended by CR LF."""
    width, height = (len(rows[0]) if rows else 0), len(rows)
    header = number(width).ljust(14) + number(height) + b"\r\n"
    return header + b"".join(b"".join(number(cell) for cell in row) + b"\r\n" for row in rows)


def text_file(text):
    """A text box saved whole: its lines joined by CR LF, then one CR LF more."""
    return text.replace("\n", "\r\n").encode("cp1252") + b"\r\n"


def collision_table(marked, entries=176):
    """The entry count, then "1" for each marked texture and "0" for the others."""
    return number(entries) + b"\r\n" + b"".join(b"1\r\n" if n in marked else b"0\r\n" for n in range(entries))
