#!/usr/bin/env python3
# Reads an export for a tax audit as an auditor's program does: the tables that index.xml describes, each file at
# its URL next to the index, split by the table's column delimiter and text encapsulator, in its code page, and
# every field converted by its column's type (numbers by the table's decimal and grouping symbols and at most
# their accuracy's decimals, dates by their format). Prints {table name: [{column: value}, ...], "supplier": the data supplier's name} as JSON; any
# field that does not fit its description ends the reading with a message on stderr and exit status 1.
import csv
import datetime
import decimal
import io
import json
import os
import sys
import xml.etree.ElementTree as ET


def fail(message):
    sys.stderr.write(message + "\n")
    sys.exit(1)


def text_of(element, tag, default):
    found = element.find(tag)
    return found.text if found is not None and found.text is not None else default


def column_of(element):
    name = text_of(element, "Name", "")
    numeric = element.find("Numeric")
    if numeric is not None:
        return name, ("numeric", int(text_of(numeric, "Accuracy", "0")))
    date = element.find("Date")
    if date is not None:
        return name, ("date", text_of(date, "Format", "DD.MM.YYYY"))
    return name, ("text", None)


def convert(value, kind, table, decimal_symbol, grouping):
    what, detail = kind
    if what == "text":
        return value
    if value == "":
        return None
    if what == "date":
        pattern = detail.replace("YYYY", "%Y").replace("MM", "%m").replace("DD", "%d")
        try:
            return datetime.datetime.strptime(value, pattern).date().isoformat()
        except ValueError:
            fail(f"{table}: '{value}' is no date of the format {detail}")
    plain = value.replace(grouping, "").replace(decimal_symbol, ".")
    try:
        number = decimal.Decimal(plain)
    except decimal.InvalidOperation:
        fail(f"{table}: '{value}' is no number")
    places = -number.as_tuple().exponent if number.as_tuple().exponent < 0 else 0
    if places > detail:
        fail(f"{table}: '{value}' has more decimals than the accuracy {detail}")
    return str(number.quantize(decimal.Decimal(1).scaleb(-detail)))


def read(index_path):
    folder = os.path.dirname(os.path.abspath(index_path))
    root = ET.parse(index_path).getroot()
    tables = {"supplier": text_of(root.find("DataSupplier"), "Name", "") if root.find("DataSupplier") is not None
              else ""}
    for table in root.iter("Table"):
        url = text_of(table, "URL", "")
        name = text_of(table, "Name", url)
        decimal_symbol = text_of(table, "DecimalSymbol", ",")
        grouping = text_of(table, "DigitGroupingSymbol", ".")
        encoding = "utf-8" if table.find("UTF8") is not None else "cp1252"
        layout = table.find("VariableLength")
        if layout is None:
            fail(f"{name}: only tables of variable length are read")
        delimiter = text_of(layout, "ColumnDelimiter", ";")
        encapsulator = text_of(layout, "TextEncapsulator", '"')
        columns = [column_of(c) for c in layout if c.tag in ("VariablePrimaryKey", "VariableColumn")]
        path = os.path.join(folder, url)
        if not os.path.isfile(path):
            fail(f"{name}: the file {url} named by the index is missing")
        with open(path, "rb") as f:
            raw = f.read()
        if raw and not raw.endswith(b"\r\n"):
            fail(f"{name}: the last record does not end with CR LF")
        rows = []
        for fields in csv.reader(io.StringIO(raw.decode(encoding), newline=""), delimiter=delimiter,
                                 quotechar=encapsulator, lineterminator="\r\n", strict=True):
            # A delimiter after the last field leaves one empty field more.
            if len(fields) == len(columns) + 1 and fields[-1] == "":
                fields = fields[:-1]
            if len(fields) != len(columns):
                fail(f"{name}: {len(fields)} fields where the index describes {len(columns)}: {fields}")
            rows.append({column: convert(value, kind, name, decimal_symbol, grouping)
                         for (column, kind), value in zip(columns, fields)})
        tables[name] = rows
    return tables


if __name__ == "__main__":
    print(json.dumps(read(sys.argv[1]), ensure_ascii=False))
