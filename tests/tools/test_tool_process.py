"""The tool as a shell runs it: what only a real process shows.

Standard output full, closed or a pipe nobody reads; an endless input; the
log of a host without device settings; and the page of `scan --html` read by
an HTML5 parser (html5lib) for every kind of hostile text.

Run by CTest through pytest, with ORVIK_TOOL naming the tool and ORVIK_SAMPLE
the bundled sample.
"""
import os
import resource
import signal
import subprocess
import tempfile

import html5lib
import pytest

TOOL = os.environ.get("ORVIK_TOOL", "build/orvik")
SAMPLE = os.environ.get("ORVIK_SAMPLE", "samples/demo.txt")
DEVICE = ["--device-language", "en-US", "--device-country", "US", "--now", "1330948800"]
TIMEOUT_SECONDS = 120
WRITE_FAILED = 3
BAD_INPUT = 1


def run(arguments, **options):
    options.setdefault("stdout", subprocess.PIPE)
    options.setdefault("stderr", subprocess.PIPE)
    return subprocess.run([TOOL] + arguments, timeout=TIMEOUT_SECONDS, **options)


def requests(count):
    return "".join('{"text":"Call (650) 555-1234 now %d","position":7}\n' % i
                   for i in range(count)).encode()


COMMANDS = [
    (["analyze", "--text", "Call (650) 555-1234", "--position", "7"], b""),
    (["analyze", "--jsonl"], requests(20)),
    (["entities", "--jsonl"], requests(20)),
    (["scan", SAMPLE], b""),
    (["scan", "--html", SAMPLE], b""),
    (["--help"], b""),
]


@pytest.mark.parametrize("arguments,stdin", COMMANDS, ids=lambda c: " ".join(c[:2])
                         if isinstance(c, list) else "")
def test_full_output_fails_the_run(arguments, stdin):
    with open("/dev/full", "wb") as full:
        done = run(arguments, input=stdin, stdout=full, stderr=subprocess.PIPE)
    assert done.returncode == WRITE_FAILED, done.stderr
    assert b"orvik: cannot write the output; stopped" in done.stderr


@pytest.mark.parametrize("arguments,stdin", COMMANDS, ids=lambda c: " ".join(c[:2])
                         if isinstance(c, list) else "")
def test_closed_output_fails_the_run(arguments, stdin):
    done = subprocess.run(["sh", "-c", 'exec "$@" >&-', "sh", TOOL] + arguments, input=stdin,
                          capture_output=True, timeout=TIMEOUT_SECONDS)
    assert done.returncode == WRITE_FAILED, done.stderr
    assert b"orvik: cannot write the output; stopped" in done.stderr


def test_a_pipe_nobody_reads_stops_the_stream():
    # `| head -1` with SIGPIPE ignored: the first failed write ends the run
    # (before, the tool answered every line for nobody and exited 0).
    with tempfile.TemporaryFile() as source:
        source.write(requests(20000))
        source.seek(0)
        tool = subprocess.Popen([TOOL, "analyze", "--jsonl"], stdin=source,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                restore_signals=False,
                                preexec_fn=lambda: signal.signal(signal.SIGPIPE, signal.SIG_IGN))
        first = tool.stdout.readline()
        tool.stdout.close()
        _, errors = tool.communicate(timeout=TIMEOUT_SECONDS)
        read = os.lseek(source.fileno(), 0, os.SEEK_CUR)
        assert first.startswith(b'{"start":5,')
        assert tool.returncode == WRITE_FAILED, errors
        assert b"cannot write the output" in errors
        assert read < len(requests(20000))


def limit_memory():
    # Well above what 64 MiB of input needs, well below an endless read. A
    # sanitizer's runtime reserves terabytes of address space up front, and
    # qemu-user a 32-bit target's whole 4 GiB: there the limit stays off.
    if not os.environ.get("ORVIK_SANITIZE") and not os.environ.get("ORVIK_EMULATED"):
        resource.setrlimit(resource.RLIMIT_AS, (4 << 30, 4 << 30))


def test_an_endless_input_is_refused_at_the_limit():
    done = run(["scan", "/dev/zero"], preexec_fn=limit_memory)
    assert done.returncode == BAD_INPUT
    assert done.stderr == (b"orvik: the input is longer than 67108864 bytes, "
                           b"the most the tool reads\n")
    assert done.stdout == b""


@pytest.mark.parametrize("locale", ["C", "C.UTF-8", "POSIX"])
def test_a_host_without_a_language_logs_it_once(locale):
    environment = dict(os.environ, LC_ALL=locale, LANG=locale)
    for arguments in (["scan", SAMPLE], ["scan", "--html", SAMPLE]):
        done = run(arguments, env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        assert done.returncode == 0
        assert done.stderr == b"E util/DeviceUtils(36) Failed to retrieve system language\n"


# --- the page ---------------------------------------------------------------------

HOSTILE_TEXTS = {
    "crlf": "Mail bob@example.com\r\nor call (650) 555-1234\r\n\r\non March 5, 2012\r\n",
    "cr": "Mail bob@example.com\ror call (650) 555-1234\r\ron March 5, 2012\r",
    "controls": "Mail\x01 bob@example.com \x7f call\x0b (650) 555-1234 \x00 \x1b\n",
    "c1": "Mail \x85 bob@example.com \x9f call (650) 555-1234\n",
    "noncharacters": "Mail \ufdd0 bob@example.com \ufffe \uffff call \U0001fffe (650) 555-1234\n",
    "references": "Mail &#x01; &#0; &#x80; &#xFFFE; bob@example.com &amp; <b>&lt;</b>\n",
    "mixed": "\ufeffMail bob@example.com\r\n\x02 \U0001F600 call (650) 555-1234\r\n",
}


def utf16(text):
    return text.encode("utf-16-le", "surrogatepass")


def page_of(text, name):
    with tempfile.TemporaryDirectory() as directory:
        path = os.path.join(directory.encode(), name)
        with open(path, "wb") as source:
            source.write(text.encode("utf-8"))
        done = run(["scan", "--html", path] + DEVICE)
    assert done.returncode == 0, done.stderr
    return done.stdout


def read_page(page):
    """The page through an HTML5 parser that stops at the first parse error."""
    parser = html5lib.HTMLParser(strict=True, namespaceHTMLElements=False)
    return parser.parse(page.decode("utf-8"))


@pytest.mark.parametrize("kind", sorted(HOSTILE_TEXTS))
def test_the_page_parses_and_its_offsets_hold(kind):
    text = HOSTILE_TEXTS[kind]
    page = page_of(text, b"input.txt")
    page.decode("utf-8")  # valid UTF-8, or this raises
    document = read_page(page)
    shown = document.find(".//div[@id='text']")
    shown_text = "".join(shown.itertext())
    input_text = text[1:] if text.startswith("\ufeff") else text
    assert len(utf16(shown_text)) == len(utf16(input_text))
    # The marks' offsets cut the page's text into exactly the marks' text.
    marked = {}
    for mark in shown.iter("mark"):
        entry = marked.setdefault(mark.get("data-entity"), [mark, ""])
        entry[1] += "".join(mark.itertext())
    assert marked, "no entity marked"
    units = utf16(shown_text)
    for mark, inside in marked.values():
        start, end = int(mark.get("data-start")), int(mark.get("data-end"))
        assert units[2 * start:2 * end].decode("utf-16-le", "surrogatepass") == inside
    assert any(mark.get("data-type") == "email" for mark, _ in marked.values())


def test_a_file_name_that_is_not_utf8_still_gives_a_valid_page():
    page = page_of("Mail bob@example.com\n", b"caf\xe9 \xff<b>.txt")
    title = read_page(page).find(".//title").text
    assert title.endswith("caf\ufffd \ufffd<b>.txt"), title
