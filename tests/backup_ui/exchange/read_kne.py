#!/usr/bin/env python3
# Reads a DATEV handover in the bookings layout with the account number extension (KNE) from its folder, as the
# adviser's program does:
# - the control file "EV01" of 128-byte records: the carrier record (carrier number 3 digits, three blanks, adviser
#   number 7 digits, adviser name 9, a blank, the count of data files and the number of the last one in 5 digits
#   each, blanks),
#   then per data file "V", the file's number (5), application (2), name short (2), adviser (7), client (5),
#   settlement number (4) and year (2), "0000", first and last day (6 each), journal page (3), password (4), the
#   count of blocks (5), the last journal page (3), correction mark (1), special processing (1), the version text
#   (10) and blanks;
# - each data file "ED" + number: blocks of 256 bytes whose records never cross a block and whose unused rest is
#   zero bytes; the header (0x1D 0x18 "1", 80 bytes, "y" at its end), the version record (0xB5 text 0x1C "y"), the
#   booking records (a sign and the amount in cents, then fields by their marker: "l" posting key, "a" contra
#   account, "d" day and month, "e" account as digits; 0xBD voucher field 1, 0xBE voucher field 2, 0x1E booking
#   text, 0xBA VAT id, 0xB3 currency as texts ended by 0x1C; "y" ends the record), the total ("x", digits, "y") and
#   the client's end ("z"). Texts hold the plain characters of the layout's set: blank to "Z" and "_" to "z".
# Prints what it read as JSON; anything outside the layout ends the reading with a message on stderr and exit
# status 1.
import json
import os
import sys

BLOCK = 256
CONTROL_RECORD = 128
TEXT_END = 0x1C
DIGIT_FIELDS = {b"l": "buschluessel", b"a": "gegenkonto", b"e": "konto"}
TEXT_FIELDS = {b"\xbd": ("beleg", 12), b"\xbe": ("beleg2", 12), b"\x1e": ("text", 30), b"\xba": ("ustid", 15),
               b"\xb3": ("waehrung", 3)}


def fail(message):
    sys.stderr.write(message + "\n")
    sys.exit(1)


def number(part, what):
    text = part.decode("ascii", "replace")
    if not text.isdigit():
        fail(f"{what}: digits expected, found {text!r}")
    return int(text)


def records(data):
    """The records of the data file, each block's used part ended by a line feed, after checking the block rule."""
    if not data or len(data) % BLOCK:
        fail(f"the data file is {len(data)} bytes long, no whole number of blocks")
    stream = bytearray()
    for start in range(0, len(data), BLOCK):
        block = data[start:start + BLOCK]
        used = len(block.rstrip(b"\0"))
        if b"\n" in block[:used]:
            fail(f"a line feed in the block at byte {start}")
        stream += block[:used]
        stream += b"\n"  # a block end never falls inside a record
    return bytes(stream)


class Cursor:
    def __init__(self, data):
        self.data = data
        self.at = 0

    def peek(self):
        return self.data[self.at] if self.at < len(self.data) else None

    def skip_block_ends(self):
        while self.peek() == ord("\n"):
            self.at += 1

    def take(self, count):
        part = self.data[self.at:self.at + count]
        if len(part) != count or b"\n" in part:
            fail(f"a record is cut at byte {self.at}")
        self.at += count
        return part

    def digits(self, most):
        start = self.at
        while self.peek() is not None and chr(self.peek()).isdigit():
            self.at += 1
        if self.at == start or self.at - start > most:
            fail(f"1 to {most} digits expected at byte {start}")
        return self.data[start:self.at].decode("ascii")

    def text(self, most):
        end = self.data.find(bytes([TEXT_END]), self.at)
        if end < 0:
            fail(f"a text without its end at byte {self.at}")
        part = self.data[self.at:end]
        if any(not (0x20 <= byte <= 0x5A or 0x5F <= byte <= 0x7A) for byte in part):
            fail(f"a text with a character outside the layout's set at byte {self.at}: {part!r}")
        if len(part) > most:
            fail(f"a text of {len(part)} characters where {most} fit at byte {self.at}")
        self.at = end + 1
        return part.decode("ascii")

    def expect(self, value):
        if self.take(len(value)) != value:
            fail(f"{value!r} expected before byte {self.at}")


def client_fields(c):
    """The 22 bytes from the application to the year, as the header and the control file's record hold them."""
    return {
        "anwendung": c.take(2).decode("ascii"),
        "namenskuerzel": c.take(2).decode("ascii"),
        "berater": number(c.take(7), "adviser"),
        "mandant": number(c.take(5), "client"),
        "abrechnungsnummer": number(c.take(4), "settlement number"),
        "jahr": number(c.take(2), "year"),
    }


def period_fields(c):
    """The 19 bytes of first and last day, journal page and password."""
    return {
        "von": c.take(6).decode("ascii"),
        "bis": c.take(6).decode("ascii"),
        "primanota": c.take(3).decode("ascii"),
        "passwort": c.take(4).decode("ascii"),
    }


def header(c):
    c.expect(b"\x1d\x18" b"1")
    h = {"datentraeger": c.take(3).decode("ascii")}
    h.update(client_fields(c))
    h.update(period_fields(c))
    c.take(16 + 16)
    c.expect(b"y")
    if h["anwendung"] != "11":
        fail(f"application {h['anwendung']!r} is no bookings' header")
    return h


def booking(c):
    sign = -1 if c.take(1) == b"-" else 1
    entry = {"umsatz": sign * int(c.digits(12))}
    while True:
        field = c.take(1)
        if field == b"y":
            break
        if field in DIGIT_FIELDS:
            entry[DIGIT_FIELDS[field]] = int(c.digits(9))
        elif field == b"d":
            date = c.digits(4)
            if len(date) < 3:
                fail(f"the date {date!r} holds no day and month")
            entry["tag"], entry["monat"] = int(date[:-2]), int(date[-2:])
            if not (1 <= entry["tag"] <= 31 and 1 <= entry["monat"] <= 12):
                fail(f"no date: {date!r}")
        elif field in TEXT_FIELDS:
            name, most = TEXT_FIELDS[field]
            entry[name] = c.text(most)
        else:
            fail(f"unknown field {field!r} in a booking record")
    for needed in ("gegenkonto", "konto", "tag"):
        if needed not in entry:
            fail(f"a booking record without {needed}: {entry}")
    return entry


def read_data(path):
    with open(path, "rb") as f:
        data = f.read()
    c = Cursor(records(data))
    result = {"header": header(c), "bookings": [], "bloecke": len(data) // BLOCK}
    c.skip_block_ends()
    c.expect(b"\xb5")
    result["version"] = c.text(20)
    c.expect(b"y")
    while True:
        c.skip_block_ends()
        kind = c.peek()
        if kind in (ord("+"), ord("-")):
            result["bookings"].append(booking(c))
        elif kind == ord("x"):
            c.take(1)
            result["summe"] = int(c.digits(14))
            c.expect(b"y")
        elif kind == ord("z"):
            c.take(1)
            break
        else:
            fail(f"no record starts with {kind!r}")
    if c.data[c.at:].strip(b"\n"):
        fail("bytes after the client's end")
    if "summe" not in result:
        fail("no total before the client's end")
    return result


def read_control(path):
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < 2 * CONTROL_RECORD or len(data) % CONTROL_RECORD:
        fail(f"the control file is {len(data)} bytes long, no whole number of records")
    c = Cursor(data)
    control = {
        "datentraeger": c.take(3).decode("ascii"),
    }
    if not control["datentraeger"].isdigit():
        fail(f"carrier number: 3 digits expected, found {control['datentraeger']!r}")
    c.expect(b"   ")
    control["berater"] = number(c.take(7), "adviser in the control file")
    name = c.take(9)
    if any(not (0x20 <= byte <= 0x5A or 0x5F <= byte <= 0x7A) for byte in name):
        fail(f"an adviser's name with a character outside the layout's set: {name!r}")
    control["beratername"] = name.decode("ascii").rstrip()
    c.expect(b" ")
    control["dateien"] = number(c.take(5), "count of data files")
    control["letzte"] = number(c.take(5), "last data file")
    if data[c.at:CONTROL_RECORD].strip(b" "):
        fail("the carrier record does not end in blanks")
    control["files"] = []
    for start in range(CONTROL_RECORD, len(data), CONTROL_RECORD):
        c.at = start
        c.expect(b"V")
        entry = {"nummer": c.take(5).decode("ascii")}
        entry.update(client_fields(c))
        c.expect(b"0000")
        entry.update(period_fields(c))
        entry["bloecke"] = number(c.take(5), "count of blocks")
        entry["letzte_primanota"] = c.take(3).decode("ascii")
        c.take(1)
        entry["sonderverarbeitung"] = c.take(1).decode("ascii")
        entry["version"] = c.take(10).decode("ascii")
        if data[c.at:start + CONTROL_RECORD].strip(b" "):
            fail("a data file's record does not end in blanks")
        control["files"].append(entry)
    if len(control["files"]) != control["dateien"]:
        fail(f"the carrier names {control['dateien']} data files, the control file holds {len(control['files'])}")
    return control


def read(folder):
    control = read_control(os.path.join(folder, "EV01"))
    result = {"control": control, "files": []}
    for entry in control["files"]:
        data = read_data(os.path.join(folder, "ED" + entry["nummer"]))
        if data["bloecke"] != entry["bloecke"]:
            fail(f"the control file counts {entry['bloecke']} blocks, the data file has {data['bloecke']}")
        for key in ("anwendung", "namenskuerzel", "berater", "mandant", "abrechnungsnummer", "jahr", "von", "bis",
                    "primanota", "passwort"):
            if data["header"][key] != entry[key]:
                fail(f"{key}: the control file says {entry[key]!r}, the data file's header {data['header'][key]!r}")
        if data["header"]["datentraeger"] != control["datentraeger"]:
            fail(f"carrier number: the control file says {control['datentraeger']!r}, the data file's header "
                 f"{data['header']['datentraeger']!r}")
        if data["version"] != entry["version"]:
            fail(f"version: the control file says {entry['version']!r}, the data file {data['version']!r}")
        result["files"].append(data)
    return result


if __name__ == "__main__":
    print(json.dumps(read(sys.argv[1]), ensure_ascii=False))
