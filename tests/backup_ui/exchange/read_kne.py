#!/usr/bin/env python3
# Reads the data file of a DATEV handover in the bookings layout with the account number extension (KNE), as the
# adviser's program does: blocks of 256 bytes whose records never cross a block and whose unused rest is zero
# bytes; the header (0x1D 0x18 "1", 80 bytes), the version record (0xB5 ... 0x1C "y"), the booking records (a sign
# and the amount in cents, then fields by their letter, texts ended by 0x1C, the record by "y"), the group total
# ("x", 14 digits, "y") and the client's end ("z"). Prints what it read as JSON; anything outside the layout ends
# the reading with a message on stderr and exit status 1.
import json
import sys

BLOCK = 256
TEXT_END = 0x1C


def fail(message):
    sys.stderr.write(message + "\n")
    sys.exit(1)


def records(data):
    """The records of the file, each as bytes, after checking the block rule."""
    if len(data) % BLOCK:
        fail(f"the file is {len(data)} bytes long, no whole number of blocks")
    stream = bytearray()
    for start in range(0, len(data), BLOCK):
        block = data[start:start + BLOCK]
        used = len(block.rstrip(b"\0"))
        stream += block[:used]
        stream += b"\n"  # a block end never falls inside a record
    return bytes(stream)


class Cursor:
    def __init__(self, data):
        self.data = data
        self.at = 0

    def peek(self):
        return self.data[self.at] if self.at < len(self.data) else None

    def take(self, count):
        part = self.data[self.at:self.at + count]
        if len(part) != count or b"\n" in part:
            fail(f"a record is cut at byte {self.at}")
        self.at += count
        return part

    def digits(self):
        start = self.at
        while self.peek() is not None and chr(self.peek()).isdigit():
            self.at += 1
        if self.at == start:
            fail(f"digits expected at byte {start}")
        return self.data[start:self.at].decode("ascii")

    def text(self):
        end = self.data.index(bytes([TEXT_END]), self.at)
        part = self.data[self.at:end]
        if b"\n" in part:
            fail(f"a text crosses a block at byte {self.at}")
        self.at = end + 1
        return part.decode("cp1252")

    def expect(self, value):
        if self.take(len(value)) != value:
            fail(f"{value!r} expected before byte {self.at}")


def header(c):
    c.expect(b"\x1d\x18" b"1")
    h = {
        "datentraeger": c.take(3).decode("cp1252"),
        "anwendung": c.take(2).decode("ascii"),
        "namenskuerzel": c.take(2).decode("cp1252"),
        "berater": int(c.take(7)),
        "mandant": int(c.take(5)),
        "abrechnungsnummer": int(c.take(4)),
        "jahr": int(c.take(2)),
        "von": c.take(6).decode("ascii"),
        "bis": c.take(6).decode("ascii"),
        "primanota": c.take(3).decode("ascii"),
    }
    c.take(4 + 16 + 16)
    c.expect(b"y")
    return h


def booking(c):
    sign = -1 if c.take(1) == b"-" else 1
    entry = {"umsatz": sign * int(c.digits())}
    while True:
        field = c.take(1)
        if field == b"y":
            return entry
        if field == b"a":
            entry["gegenkonto"] = int(c.digits())
        elif field == b"b":
            entry["beleg"] = c.text()
        elif field == b"d":
            entry["datum"] = c.digits()
        elif field == b"e":
            entry["konto"] = int(c.digits())
        elif field == b"x":
            entry["text"] = c.text()
        elif field == b"\xb3":
            entry["waehrung"] = c.text()
        else:
            fail(f"unknown field {field!r} in a booking record")


def read(path):
    with open(path, "rb") as f:
        c = Cursor(records(f.read()))
    result = {"header": header(c), "bookings": []}
    while c.peek() == ord("\n"):
        c.at += 1
    c.expect(b"\xb5")
    result["version"] = c.text()
    c.expect(b"y")
    while True:
        while c.peek() == ord("\n"):
            c.at += 1
        kind = c.peek()
        if kind in (ord("+"), ord("-")):
            result["bookings"].append(booking(c))
        elif kind == ord("x"):
            c.take(1)
            result["summe"] = int(c.take(14))
            c.expect(b"y")
        elif kind == ord("z"):
            c.take(1)
            result["ende"] = True
            break
        else:
            fail(f"no record starts with {kind!r}")
    if c.data[c.at:].strip(b"\n"):
        fail("bytes after the client's end")
    return result


if __name__ == "__main__":
    print(json.dumps(read(sys.argv[1]), ensure_ascii=False))
