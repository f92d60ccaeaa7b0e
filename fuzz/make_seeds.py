#!/usr/bin/env python3
"""Writes the fuzzer's seed corpus (fuzz/corpus/) from the real texts of
bench/corpus and samples/: each text touched on up to three places where
entities live (an "@", a digit, a capital, a web address, money, the
middle), with the language detected and the device country of the text's
locale. Layout: fuzz/FuzzRequest.h."""
import pathlib
import re
import struct

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "fuzz" / "corpus"
# Index into kCountries of FuzzRequest.h.
COUNTRY = {"US": 1, "GB": 2, "IE": 3, "NZ": 4, "DE": 5, "NL": 6, "ES": 7, "FR": 8, "CN": 9}


def utf16_index(text, index):
    return len(text[:index].encode("utf-16-le")) // 2


def touches(text):
    found = []
    for pattern in (r"@", r"\d", r"(?<=\s)[A-Z]", r"https?:|www\.", r"[€$£]"):
        match = re.search(pattern, text)
        if match:
            found.append(match.start())
    found.append(len(text) // 2)
    return list(dict.fromkeys(found))[:3]


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    sources = sorted((ROOT / "bench" / "corpus").glob("*.txt")) + sorted(
        (ROOT / "samples").glob("*.txt"))
    for source in sources:
        text = source.read_text(encoding="utf-8")
        locale = re.match(r"([a-z]{2})-([A-Z]{2})", source.name)
        country = COUNTRY.get(locale.group(2), 0) if locale else 1
        for n, index in enumerate(touches(text)):
            header = bytes([0, country, 2]) + struct.pack("<i", utf16_index(text, index))
            (OUT / f"{source.stem}-{n}").write_bytes(header + text.encode("utf-8"))


if __name__ == "__main__":
    main()
