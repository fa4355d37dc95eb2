#!/usr/bin/env python3
"""Writes the PlanDatabaseFuzz seeds: per table a short list of edits in the target's input form, so
that a run starts from inputs that reach each loader with the values it must cope with.

The target reads its input through FuzzedDataProvider: numbers from the end of the data, texts
from the front. Edit lists are written here in that encoding.

Usage: plan_database_seeds.py <corpus folder>
"""
import pathlib
import sys

TABLES = ["transactions", "accounts", "categories", "currency", "errors", "projectSettings",
          "reports", "notes", "shoping", "property", "prices"]
WRITTEN, VERSION4, HOSTILE = 0, 1, 2
UPDATE, COPY_ROW, DELETE_ROW, TO_VERSION4, PLANT = 0, 1, 2, 3, 5
# Value kinds of the target's bindValue.
SMALL, DATE, COUNT, INT64, TEXT, NULL = 0, 1, 2, 3, 5, 6


class Input:
    def __init__(self):
        self.front = bytearray()
        self.back = []  # in the order the target consumes them

    def integer(self, value, low, high):
        span = high - low
        digits = []
        offset = 0
        while offset < 64 and (span >> offset) > 0:
            digits.append(((value - low) >> offset) & 0xFF)
            offset += 8
        self.back.extend(reversed(digits))  # the most significant byte is consumed first

    def text(self, value):
        self.front += value.encode().replace(b"\\", b"\\\\") + b"\\x"

    def data(self):
        return bytes(self.front) + bytes(reversed(self.back))


def plan(seed, *edits):
    data = Input()
    data.integer(seed, 0, 2)
    for edit in edits:
        kind, table, row = edit[:3]
        data.integer(kind, 0, 5)
        data.integer(TABLES.index(table), 0, len(TABLES) - 1)
        data.integer(row, 0, 12)
        if kind == UPDATE:
            column, value_kind, value = edit[3:]
            data.integer(column, 0, 255)  # taken modulo the table's column count
            data.integer(value_kind, 0, 6)
            if value_kind == SMALL:
                data.integer(value, -3, 40)
            elif value_kind == DATE:
                data.integer(value, 19691201, 30010201)
            elif value_kind == COUNT:
                data.integer(value, -1, 250000)
            elif value_kind == INT64:
                data.integer(value & (2**64 - 1), 0, 2**64 - 1)
            elif value_kind == TEXT:
                data.text(value)
        elif kind in (TO_VERSION4, PLANT):
            data.integer(edit[3], 0, 255)
    return data.data()


SEEDS = {
    "hostile": plan(HOSTILE),
    "transactions": plan(WRITTEN, (UPDATE, "transactions", 1, 3, SMALL, -3),          # amount
                         (UPDATE, "transactions", 2, 12, DATE, 20240229),            # startDate
                         (UPDATE, "transactions", 3, 7, SMALL, 40),                  # unknown account
                         (UPDATE, "transactions", 0, 13, COUNT, 246060),             # startTime
                         (COPY_ROW, "transactions", 4)),
    # Version 4 has no propertyId: the columns after it move one place up.
    "transactions-v4": plan(VERSION4, (UPDATE, "transactions", 0, 8, SMALL, 17),     # unknown category
                            (UPDATE, "transactions", 1, 3, TEXT, "=E2=82=AC __r__n__"),  # description
                            (DELETE_ROW, "transactions", 0)),
    "accounts": plan(WRITTEN, (UPDATE, "accounts", 0, 5, TEXT, "X'Z"),               # currencyCode
                     (UPDATE, "accounts", 1, 4, TEXT, "9"),                          # type
                     (COPY_ROW, "accounts", 1), (DELETE_ROW, "accounts", 0)),
    "categories": plan(WRITTEN, (UPDATE, "categories", 2, 5, SMALL, 3),              # its own parent
                       (UPDATE, "categories", 1, 6, TEXT, "abc"),                    # budget1
                       (UPDATE, "categories", 0, 5, SMALL, 40),
                       (COPY_ROW, "categories", 1)),
    "currency": plan(WRITTEN, (UPDATE, "currency", 0, 2, TEXT, "EURO'; drop"),      # codeStr
                     (UPDATE, "currency", 1, 0, COUNT, 250000), (DELETE_ROW, "currency", 2)),
    "errors": plan(WRITTEN, (UPDATE, "errors", 0, 0, SMALL, 40), (UPDATE, "errors", 0, 1, NULL, None),
                   (COPY_ROW, "errors", 0)),
    "project-settings": plan(WRITTEN, (UPDATE, "projectSettings", 0, 2, DATE, 20231231),  # before the start
                             (UPDATE, "projectSettings", 0, 3, TEXT, "QQQ"),
                             (UPDATE, "projectSettings", 0, 5, TEXT, "EUR:XXX::USD"),
                             (UPDATE, "projectSettings", 0, 4, SMALL, 3)),
    "project-period": plan(WRITTEN, (UPDATE, "projectSettings", 0, 1, DATE, 19691201),
                           (UPDATE, "projectSettings", 0, 2, DATE, 30010201)),
    "reports": plan(WRITTEN, (UPDATE, "reports", 0, 9, TEXT, "1,x,,99,-1"),          # accountsId
                    (UPDATE, "reports", 1, 2, SMALL, 40), (UPDATE, "reports", 1, 5, DATE, 30010101),
                    (COPY_ROW, "reports", 0)),
    "notes": plan(WRITTEN, (UPDATE, "notes", 0, 0, DATE, 19691231), (COPY_ROW, "notes", 0),
                  (UPDATE, "notes", 0, 1, TEXT, "=00 x\r\n")),
    "shopping": plan(WRITTEN, (UPDATE, "shoping", 0, 5, TEXT, "Nope:Fruit"), (UPDATE, "shoping", 1, 2, SMALL, -3),
                     (UPDATE, "shoping", 0, 7, TEXT, "1e999"), (COPY_ROW, "shoping", 1)),
    "property": plan(WRITTEN, (COPY_ROW, "property", 0), (UPDATE, "property", 0, 1, NULL, None)),
    "prices": plan(WRITTEN, (UPDATE, "prices", 0, 1, SMALL, 40), (UPDATE, "prices", 0, 3, DATE, 30010101),
                   (COPY_ROW, "prices", 0)),
    "planted-trigger": plan(WRITTEN, (PLANT, "transactions", 0, 0), (PLANT, "accounts", 0, 5)),
}

if __name__ == "__main__":
    folder = pathlib.Path(sys.argv[1])
    folder.mkdir(parents=True, exist_ok=True)
    for name, data in SEEDS.items():
        (folder / name).write_bytes(data)
