"""liborvik from Python: what a touched word of a text belongs to.

A thin layer over the library's C interface (orvik.h) through ctypes: no
compiler needed, only the installed library.

    >>> import orvik
    >>> orvik.analyze("Call (650) 555-1234 now", 7, device_country="US")
    Entity(start=5, end=19, type='phone', language='en_US', value=None)
    >>> [e.type for e in orvik.entities("Mail bob@example.com or call (650) 555-1234",
    ...                                 device_language="en-US", device_country="US")]
    ['nouns', 'email', 'phone']

Offsets are Python string indices (code points), both ways: text[e.start:e.end]
is the entity's text also after an emoji, which the library counts as two
UTF-16 units.

The device settings hold for the one call: device_language ("en-US", "de"),
device_country ("US", "GB") and now (Unix seconds) stand in for what a phone
would say; None takes the host's own (the POSIX locale, the real clock).

The library is found through ORVIK_LIBRARY (a path to liborvik.so.0) when it
is set, else through the system loader ("liborvik.so.0": installed in a
default path, or found through LD_LIBRARY_PATH). Calls may come from any
number of threads at once.
"""
import bisect
import ctypes
import ctypes.util
import dataclasses
import os
import threading
from typing import List, Optional

__all__ = ["Entity", "analyze", "entities", "library_path"]
__version__ = "0.1.0"

LIBRARY_NAME = "liborvik.so.0"


@dataclasses.dataclass(frozen=True)
class Entity:
    """What the library answers: the span [start, end) in the text, its type
    ("text", "email", "phone", "date" ... docs/entities.md), the recogniser's
    locale tag ("en_US") or None, and the normalised value or None."""

    start: int
    end: int
    type: str
    language: Optional[str]
    value: Optional[str]


class _Range(ctypes.Structure):
    _fields_ = [("found", ctypes.c_int),
                ("start", ctypes.c_int32),
                ("end", ctypes.c_int32),
                ("type", ctypes.c_char_p),
                ("language", ctypes.c_char_p),
                ("value", ctypes.c_char_p)]


class _Entities(ctypes.Structure):
    _fields_ = [("count", ctypes.c_int32),
                ("ranges", ctypes.POINTER(_Range))]


_library = None
_loading = threading.Lock()


def library_path() -> str:
    """The library that is (or will be) loaded: $ORVIK_LIBRARY, else the
    loader's liborvik.so.0."""
    return os.environ.get("ORVIK_LIBRARY") or LIBRARY_NAME


def _load():
    global _library
    with _loading:
        if _library is not None:
            return _library
        path = library_path()
        try:
            library = ctypes.CDLL(path)
        except OSError as failure:
            found = None if os.environ.get("ORVIK_LIBRARY") else ctypes.util.find_library("orvik")
            if not found:
                raise OSError("cannot load %s (%s): install liborvik, or set ORVIK_LIBRARY to "
                              "the path of liborvik.so.0" % (path, failure)) from failure
            library = ctypes.CDLL(found)
        settings = [ctypes.c_char_p, ctypes.c_char_p, ctypes.POINTER(ctypes.c_int64)]
        library.orvik_get_text_entity.argtypes = (
            [ctypes.POINTER(ctypes.c_uint16), ctypes.c_size_t, ctypes.c_int32] + settings +
            [ctypes.POINTER(_Range)])
        library.orvik_get_text_entity.restype = ctypes.c_int
        library.orvik_range_release.argtypes = [ctypes.POINTER(_Range)]
        library.orvik_range_release.restype = None
        if hasattr(library, "orvik_get_text_entities"):
            library.orvik_get_text_entities.argtypes = (
                [ctypes.POINTER(ctypes.c_uint16), ctypes.c_size_t] + settings +
                [ctypes.POINTER(_Entities)])
            library.orvik_get_text_entities.restype = ctypes.c_int
            library.orvik_entities_release.argtypes = [ctypes.POINTER(_Entities)]
            library.orvik_entities_release.restype = None
        _library = library
        return library


class _Text:
    """A str as the library's UTF-16 units, and the way back to indices."""

    def __init__(self, text: str):
        if not isinstance(text, str):
            raise TypeError("text must be a str, not %s" % type(text).__name__)
        self.text = text
        encoded = text.encode("utf-16-le", "surrogatepass")
        self.length = len(encoded) // 2
        self.units = (ctypes.c_uint16 * max(self.length, 1)).from_buffer_copy(
            encoded or b"\0\0")
        # Only characters past U+FFFF take two units.
        self.unit_starts = None
        if self.length != len(text):
            self.unit_starts = []
            unit = 0
            for character in text:
                self.unit_starts.append(unit)
                unit += 2 if ord(character) > 0xFFFF else 1
            self.unit_starts.append(unit)

    def to_units(self, index: int) -> int:
        if self.unit_starts is None or index < 0:
            return index
        if index >= len(self.text):
            return self.length + index - len(self.text)
        return self.unit_starts[index]

    def to_index(self, unit: int) -> int:
        if self.unit_starts is None:
            return unit
        return bisect.bisect_right(self.unit_starts, unit) - 1

    def entity(self, found: _Range) -> Entity:
        def string(raw):
            return raw.decode("utf-8", "replace") if raw else None
        return Entity(self.to_index(found.start), self.to_index(found.end),
                      string(found.type), string(found.language), string(found.value))


def _settings(device_language, device_country, now):
    def encoded(name, value):
        if value is None:
            return None
        if not isinstance(value, str):
            raise TypeError("%s must be a str or None" % name)
        return value.encode("utf-8")
    clock = None
    if now is not None:
        if not isinstance(now, int) or isinstance(now, bool):
            raise TypeError("now must be an int (Unix seconds) or None")
        if not -2 ** 63 <= now < 2 ** 63:
            raise ValueError("now is out of range for 64-bit seconds")
        clock = ctypes.pointer(ctypes.c_int64(now))
    return (encoded("device_language", device_language),
            encoded("device_country", device_country), clock)


def analyze(text: str, position: int, device_language: Optional[str] = None,
            device_country: Optional[str] = None, now: Optional[int] = None
            ) -> Optional[Entity]:
    """The entity the word at text[position] belongs to (a plain word is a
    "text" entity), or None when the position is on no word."""
    if not isinstance(position, int) or isinstance(position, bool):
        raise TypeError("position must be an int")
    library = _load()
    units = _Text(text)
    touch = units.to_units(position)
    if not -2 ** 31 <= touch < 2 ** 31:
        return None
    result = _Range()
    try:
        found = library.orvik_get_text_entity(
            units.units, units.length, touch,
            *_settings(device_language, device_country, now), ctypes.byref(result))
        return units.entity(result) if found == 1 else None
    finally:
        library.orvik_range_release(ctypes.byref(result))


def entities(text: str, device_language: Optional[str] = None,
             device_country: Optional[str] = None, now: Optional[int] = None
             ) -> List[Entity]:
    """Every entity of the text: one touch inside each word, each distinct
    answer other than "text" once, ordered by start, then end. Entities may
    overlap. Raises RuntimeError when the library fails (memory)."""
    library = _load()
    if not hasattr(library, "orvik_get_text_entities"):
        raise RuntimeError("%s has no orvik_get_text_entities: a newer liborvik is needed"
                           % library_path())
    units = _Text(text)
    found = _Entities()
    try:
        count = library.orvik_get_text_entities(
            units.units, units.length, *_settings(device_language, device_country, now),
            ctypes.byref(found))
        if count < 0:
            raise RuntimeError("liborvik could not analyse the text")
        return [units.entity(found.ranges[i]) for i in range(count)]
    finally:
        library.orvik_entities_release(ctypes.byref(found))
