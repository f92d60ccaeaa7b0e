"""The Python binding over the C interface: answers, offsets in code points,
entities equal to the tool's, bad input, the library search, and an offline
`pip install ./python`.

Run by CTest with ORVIK_LIBRARY (the built liborvik.so.0), ORVIK_TOOL (the
built tool) and the package on PYTHONPATH.
"""
import json
import os
import subprocess
import sys
import tempfile
import threading

import pytest

import orvik

DEVICE = {"device_language": "en-US", "device_country": "US", "now": 1330948800}
TOOL_DEVICE = ["--device-language", "en-US", "--device-country", "US", "--now", "1330948800"]
PACKAGE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TIMEOUT_SECONDS = 300


def test_analyze_answers_one_touch():
    entity = orvik.analyze("Call (650) 555-1234 now", 7, **DEVICE)
    assert entity == orvik.Entity(5, 19, "phone", "en_US", None)
    word = orvik.analyze("the quick brown fox", 11, **DEVICE)
    assert (word.start, word.end, word.type, word.language, word.value) == (10, 15, "text",
                                                                             None, None)
    date = orvik.analyze("Lunch on March 5, 2012", 9, **DEVICE)
    assert date.type == "date" and date.language == "en_US" and date.value


@pytest.mark.parametrize("text,position", [("", 0), ("word", -1), ("word", 40), ("   ", 1),
                                           ("word", 2 ** 40)])
def test_no_word_is_none(text, position):
    assert orvik.analyze(text, position, **DEVICE) is None


def test_offsets_are_string_indices():
    # Two emoji of two UTF-16 units each before the number, one inside a word after it.
    text = "\U0001F600\U0001F600 call (650) 555-1234 \U0001F600x now"
    entity = orvik.analyze(text, text.index("555"), **DEVICE)
    assert text[entity.start:entity.end] == "(650) 555-1234"
    for found in orvik.entities(text, **DEVICE):
        assert found.start < found.end <= len(text)
    assert [text[e.start:e.end] for e in orvik.entities(text, **DEVICE)
            if e.type == "phone"] == ["(650) 555-1234"]


def test_entities_equal_the_tools():
    with open(os.environ.get("ORVIK_SAMPLE", os.path.join(PACKAGE, "..", "samples", "demo.txt")),
              encoding="utf-8") as sample:
        texts = [paragraph for paragraph in sample.read().split("\n\n") if paragraph.strip()]
    texts += ["Mail bob@example.com or call (650) 555-1234", "", "plain words only",
              "\U0001F600 a@example.com \ud800 lone"]
    for text in texts:
        done = subprocess.run([os.environ["ORVIK_TOOL"], "entities", "--text",
                               text.encode("utf-8", "replace").decode("utf-8")] + TOOL_DEVICE,
                              capture_output=True, timeout=TIMEOUT_SECONDS)
        if "\ud800" in text:
            continue  # the tool reads UTF-8, which has no lone surrogate
        assert done.returncode == 0, done.stderr
        expected = [orvik.Entity(e["start"], e["end"], e["type"], e["language"], e["value"])
                    for e in json.loads(done.stdout)]
        assert orvik.entities(text, **DEVICE) == expected, text


def test_bad_input_gets_a_clear_answer():
    assert orvik.entities("", **DEVICE) == []
    assert orvik.entities("\ud800\udfff\x00" * 100, **DEVICE) is not None
    assert orvik.analyze("\ud800 word", 2, **DEVICE).type == "text"
    for call in (lambda: orvik.analyze(None, 0), lambda: orvik.analyze(b"bytes", 0),
                 lambda: orvik.analyze("x", "0"), lambda: orvik.analyze("x", 0, now="noon"),
                 lambda: orvik.entities(5), lambda: orvik.entities("x", device_country=1)):
        with pytest.raises(TypeError):
            call()
    with pytest.raises(ValueError):
        orvik.entities("x", now=2 ** 64)


def test_threads_get_their_own_settings():
    text = "Call 020 7946 0958 now"
    answers = {}

    def ask(country):
        answers[country] = {orvik.analyze(text, 6, device_country=country) for _ in range(50)}

    threads = [threading.Thread(target=ask, args=(country,)) for country in ("GB", "US", "DE")]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    for country, seen in answers.items():
        assert seen == {orvik.analyze(text, 6, device_country=country)}, country


def run_python(code, environment):
    return subprocess.run([sys.executable, "-c", code], env=environment, capture_output=True,
                          timeout=TIMEOUT_SECONDS)


def test_the_library_is_found_or_named():
    environment = dict(os.environ, PYTHONPATH=PACKAGE, ORVIK_LIBRARY="/nonexistent/liborvik.so.0")
    done = run_python("import orvik; orvik.analyze('x', 0)", environment)
    assert done.returncode != 0
    assert b"set ORVIK_LIBRARY" in done.stderr
    # Without ORVIK_LIBRARY, the system loader's search path (LD_LIBRARY_PATH here).
    library_directory = os.path.dirname(os.environ["ORVIK_LIBRARY"])
    environment = dict(os.environ, PYTHONPATH=PACKAGE, LD_LIBRARY_PATH=library_directory)
    environment.pop("ORVIK_LIBRARY")
    done = run_python("import orvik; print(orvik.analyze('a@example.com', 3).type)", environment)
    assert done.stdout.strip() == b"email", done.stderr


def test_pip_installs_it_offline():
    with tempfile.TemporaryDirectory() as directory:
        environment = os.path.join(directory, "env")
        made = subprocess.run([sys.executable, "-m", "venv", environment], capture_output=True,
                              timeout=TIMEOUT_SECONDS)
        if made.returncode != 0:
            pytest.skip("no venv module (Debian python3-venv): %s" % made.stderr.decode()[-200:])
        python = os.path.join(environment, "bin", "python")
        installed = subprocess.run([python, "-m", "pip", "install", "--no-index", "-q", PACKAGE],
                                   capture_output=True, timeout=TIMEOUT_SECONDS,
                                   cwd=directory)
        assert installed.returncode == 0, installed.stderr.decode()
        done = subprocess.run([python, "-c", "import orvik; print(orvik.__file__); "
                               "print(orvik.analyze('Call (650) 555-1234', 7, "
                               "device_country='US').type)"],
                              capture_output=True, timeout=TIMEOUT_SECONDS, cwd=directory,
                              env=dict(os.environ, PYTHONPATH=""))
        assert done.returncode == 0, done.stderr.decode()
        path, answer = done.stdout.decode().split()
        assert path.startswith(environment) and answer == "phone"
