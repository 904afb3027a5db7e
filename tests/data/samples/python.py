#!/usr/bin/env python3
"""Inventory report: reads stock records and prints a summary."""
from __future__ import annotations

import asyncio, json, re as regex
from dataclasses import dataclass, field
from typing import (Iterator,  # used by the generator below
                    Optional)

PATTERN = regex.compile(rb"^(?P<sku>[A-Z]{3}-\d+)\s*$")
LIMIT = 1_000_000
RATIO, MASK, MODE, FLAGS, WAVE = 0.5e-3, 0xFF_FF, 0o755, 0b1010, 3.14j + .5E2


@dataclass(frozen=True)
class Item:
    sku: str
    count: int = 0
    tags: list[str] = field(default_factory=list)

    def __repr__(self) -> str:
        return f"Item({self.sku!r}, count={self.count:>6,d}, {len(self.tags)=})"


type Stock = dict[str, Item]


def load(path: str, *, strict: bool = False) -> Optional[Stock]:
    try:
        with open(path, encoding="utf-8") as fh:
            data = json.load(fh)
    except (OSError, ValueError) as err:
        if strict:
            raise RuntimeError("cannot read %s: %r" % (path, err)) from err
        return None
    return {k: Item(k, **v) for k, v in data.items() if v is not None}


def report(stock: Stock, width=40) -> Iterator[str]:
    total = sum(item.count for item in stock.values())
    yield f'{"SKU":<{width}} {total / max(len(stock), 1):.2f}'
    for sku, item in sorted(stock.items()):
        match item:
            case Item(count=0):
                yield "{} is out of stock\t\u2717".format(sku)
            case Item(tags=[first, *_]) if first != "hidden":
                yield f"""{sku}: {item.count} ({', '.join(item.tags)})"""
            case _:
                pass
    print(b'\x00done', u'caf\xe9', r'C:\path\n', end='\n')


async def load_all(paths: list[str]) -> list[Stock | None]:
    return [await asyncio.to_thread(load, p) for p in paths]


if __name__ == "__main__":
    lines = list(report(load("stock.json") or {}))
    assert lines and not False, ...
    print(*lines, sep="\n")
