#!/usr/bin/env python3
"""The demo page in a real browser.

Writes the page of `orvik scan --html` for the bundled sample, loads it from
the file in headless Chromium and reads the rendered DOM back
(--dump-dom): every entity that `orvik scan` reports for the same text and
settings must be there as marks carrying its type, locale tag, value and
offsets, with exactly the span's text inside them; the legend must count each
type; the page's text must be the sample's, character for character, line
breaks included. Then, at two widths (1100 and 400 CSS pixels, the page in
a frame of that width), it measures what a reader meets: no sideways
scroll, the details panel in view and naming the kind when a mark is
pointed at, the lines of nested marks apart, readable kind names, and
colours that differ (CIELAB distance); it saves a screenshot of each width
for people to look at (demo.png, demo-400.png), and checks that a text full
of markup, script, quotes and ampersands shows as text and nothing else.

Chromium comes from $ORVIK_CHROMIUM, else `chromium` (or `chromium-browser`)
on PATH; `make test` installs Debian's package when it is missing. Without a
browser the test is skipped (exit 77) and says how to get one.

Usage: browser_test.py ORVIK SAMPLE OUTPUT_DIR
"""
import html.parser
import itertools
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

TIMEOUT_SECONDS = 90
SKIP = 77
# A fixed clock and device, so that the page and the expectations agree.
SETTINGS = ["--device-language", "en-US", "--device-country", "US", "--now", "1330948800"]


def fail(message):
    print("browser test: " + message, file=sys.stderr)
    sys.exit(1)


def find_chromium():
    configured = os.environ.get("ORVIK_CHROMIUM")
    if configured:
        return configured if shutil.which(configured) else None
    for name in ("chromium", "chromium-browser"):
        found = shutil.which(name)
        if found:
            return found
    return None


def run_browser(chromium, profile, arguments):
    # The flags a locked-down machine needs: no GPU, no first-run or
    # background traffic, a fresh profile; the sandbox needs a non-root user.
    command = [chromium, "--headless", "--disable-gpu", "--no-first-run",
               "--disable-background-networking", "--disable-component-update",
               "--disable-sync", "--disable-quic", "--user-data-dir=" + profile]
    if os.geteuid() == 0:
        command.append("--no-sandbox")
    try:
        done = subprocess.run(command + arguments, capture_output=True,
                              timeout=TIMEOUT_SECONDS)
    except subprocess.TimeoutExpired:
        fail("chromium did not finish within %d s: %s" % (TIMEOUT_SECONDS, " ".join(arguments)))
    if done.returncode != 0:
        fail("chromium exited with %d: %s\n%s" % (done.returncode, " ".join(arguments),
                                                  done.stderr.decode("utf-8", "replace")[-2000:]))
    return done.stdout.decode("utf-8")


class PageReader(html.parser.HTMLParser):
    """Collects the marks of the text (their attributes, and the text inside
    each entity over all its parts), the legend and the page's whole text."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.entities = {}   # data-entity -> attributes, with "text" and "parts"
        self.legend = {}     # type -> count
        self.text = []
        self.scripts = 0
        self.foreign = []    # elements inside the text other than marks
        self.stack = []      # open elements: (tag, entity id or None, in #text)

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        in_text = attrs.get("id") == "text" or (self.stack and self.stack[-1][2])
        entity = attrs.get("data-entity") if tag == "mark" and in_text else None
        if entity is not None:
            record = self.entities.setdefault(entity, dict(attrs, text="", parts=0))
            record["parts"] += 1
            for key in ("data-type", "data-language", "data-value", "data-start", "data-end"):
                if record.get(key) != attrs.get(key):
                    fail("the parts of entity %s disagree on %s" % (entity, key))
        if tag == "li" and "data-count" in attrs:
            self.legend[attrs.get("data-type")] = int(attrs["data-count"])
        if tag == "script":
            self.scripts += 1
        if in_text and tag not in ("mark", "div") and not (
                tag == "span" and attrs.get("class") == "cr"):
            self.foreign.append(tag)
        if tag not in ("meta", "br", "link", "img", "input"):
            self.stack.append((tag, entity, bool(in_text)))

    def handle_endtag(self, tag):
        while self.stack:
            if self.stack.pop()[0] == tag:
                break

    def handle_data(self, data):
        if not (self.stack and self.stack[-1][2]):
            return
        self.text.append(data)
        for _, entity, _ in self.stack:
            if entity is not None:
                self.entities[entity]["text"] += data


# Markup, script, quotes and ampersands in the input must reach the page as
# text: the browser builds no element from them and runs nothing of them.
HOSTILE = ('<script>document.title="owned"</script> & &amp; "quoted" \'single\'\n'
           '<img src=x onerror="document.title=1"> </div></mark><b>bold</b> a@example.com\n\n'
           '<!-- comment --> ]]> <a href="javascript:alert(1)">x</a> call (650) 555-1234\n')


def check_hostile_page(orvik, chromium, output, profile):
    source = os.path.join(output, "hostile.txt")
    page = os.path.join(output, "hostile.html")
    with open(source, "w", encoding="utf-8") as out:
        out.write(HOSTILE)
    with open(page, "wb") as out:
        done = subprocess.run([orvik, "scan", "--html", source] + SETTINGS, stdout=out,
                              stderr=subprocess.PIPE, timeout=TIMEOUT_SECONDS)
    if done.returncode != 0:
        fail("orvik scan --html failed on the hostile text: " + done.stderr.decode())
    dom = run_browser(chromium, profile, ["--dump-dom", "file://" + os.path.abspath(page)])
    reader = PageReader()
    reader.feed(dom)
    reader.close()
    problems = []
    if reader.scripts != 1:
        problems.append("%d scripts" % reader.scripts)
    if reader.foreign:
        problems.append("elements made from the input: %s" % reader.foreign)
    if "".join(reader.text) != HOSTILE:
        problems.append("the text shown is %r" % "".join(reader.text))
    if "owned" in dom.split("</title>")[0] or "<title>1</title>" in dom:
        problems.append("a script from the input ran")
    if not any(e["data-type"] == "email" for e in reader.entities.values()):
        problems.append("the e-mail address among the markup is not marked")
    if problems:
        fail("the hostile text got into the page's markup: " + "; ".join(problems))


# What a reader meets, measured inside the page at one width: the page in a
# frame of that width (a headless window is at least 500 pixels wide), read
# by a script of the test's own in the frame's parent.
MEASURE = """<!DOCTYPE html>
<html><head><meta charset="utf-8"></head><body style="margin:0">
<iframe id="page" src="%(page)s" style="border:0;width:%(width)dpx;height:%(height)dpx"></iframe>
<pre id="measured"></pre>
<script>
document.getElementById('page').onload = function () {
  var w = this.contentWindow, d = this.contentDocument, out = {};
  out.scrollWidth = d.documentElement.scrollWidth;
  out.innerWidth = w.innerWidth;
  var marks = d.querySelectorAll('#text mark[data-entity]');
  out.pointed = [];
  [marks[0], marks[Math.floor(marks.length / 2)], marks[marks.length - 1]].forEach(function (m) {
    m.scrollIntoView({block: 'center'});
    m.dispatchEvent(new w.MouseEvent('mouseover', {bubbles: true}));
    var panel = d.getElementById('details').getBoundingClientRect();
    var mark = m.getBoundingClientRect();
    out.pointed.push({type: m.dataset.type, details: d.getElementById('details').textContent,
                      panelTop: panel.top, panelBottom: panel.bottom, markTop: mark.top,
                      markBottom: mark.bottom, innerHeight: w.innerHeight});
  });
  out.nested = [];
  Array.prototype.forEach.call(d.querySelectorAll('#text mark mark'), function (inner) {
    var outer = inner.parentNode.closest('mark');
    out.nested.push([inner.dataset.type, outer.dataset.type,
                     outer.getBoundingClientRect().bottom - inner.getBoundingClientRect().bottom]);
  });
  out.labels = {};
  Array.prototype.forEach.call(d.querySelectorAll('.legend li'), function (li) {
    out.labels[li.dataset.type] = li.querySelector('.label').textContent;
  });
  w.scrollTo(0, 0);
  document.getElementById('measured').textContent = JSON.stringify(out);
};
</script></body></html>
"""

WIDTHS = [(1100, 1000), (400, 860)]
# The kinds of the legend and their names for people.
LABELS = {"phone": "phone number", "address": "postal address", "date": "date",
          "time": "time of day", "email": "e-mail address", "url": "web address",
          "twitter": "social handle", "currency": "amount of money", "a_unit": "unit",
          "coordinates": "coordinates", "name": "person name", "nouns": "capitalised words",
          "a_beginning": "sentence opener", "a_bridge": "joining word"}
HELPERS = {"nouns", "a_beginning", "a_bridge", "text"}


def lab(colour):
    """CIELAB of an sRGB colour "#rrggbb" (D65)."""
    def linear(c):
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(int(colour[i:i + 2], 16) / 255) for i in (1, 3, 5))
    x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047
    y = 0.2126 * r + 0.7152 * g + 0.0722 * b
    z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883
    f = lambda t: t ** (1 / 3) if t > 0.008856 else 7.787 * t + 16 / 116
    return 116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))


def colour_problems(page_source):
    """Kinds whose colours are too close to be told apart."""
    colours = dict(re.findall(r"\.e-(\w+) \{ --c: (#[0-9a-f]{6});", page_source))
    problems = []
    for a, b in itertools.combinations(sorted(colours), 2):
        if "other" in (a, b) or "text" in (a, b):
            continue
        distance = sum((p - q) ** 2 for p, q in zip(lab(colours[a]), lab(colours[b]))) ** 0.5
        helpers = (a in HELPERS) + (b in HELPERS)
        least = (30, 20, 14)[helpers]
        if distance < least:
            problems.append("%s and %s are %.1f apart (at least %d)" % (a, b, distance, least))
    return problems


def measure(chromium, profile, output, page, width, height):
    harness = os.path.join(output, "measure-%d.html" % width)
    with open(harness, "w", encoding="utf-8") as out:
        out.write(MEASURE % {"page": os.path.basename(page), "width": width, "height": height})
    url = "file://" + os.path.abspath(harness)
    window = "--window-size=%d,%d" % (max(width, 500), height)
    dom = run_browser(chromium, profile, ["--allow-file-access-from-files", window,
                                          "--dump-dom", url])
    found = re.search(r'<pre id="measured">(.*?)</pre>', dom, re.S)
    if not found or not found.group(1):
        fail("the page could not be measured at %d px: %s" % (width, dom[-500:]))
    measured = json.loads(html.unescape(found.group(1)))
    problems = []
    if measured["scrollWidth"] > measured["innerWidth"]:
        problems.append("the page scrolls sideways at %d px (%d wide)" % (
            width, measured["scrollWidth"]))
    for pointed in measured["pointed"]:
        if pointed["panelTop"] < 0 or pointed["panelBottom"] > pointed["innerHeight"]:
            problems.append("at %d px the details panel is out of view while pointing at a %s "
                            "(%d-%d of %d)" % (width, pointed["type"], pointed["panelTop"],
                                               pointed["panelBottom"], pointed["innerHeight"]))
        if pointed["markBottom"] > pointed["panelTop"]:
            problems.append("at %d px the details panel covers the %s pointed at"
                            % (width, pointed["type"]))
        label = LABELS.get(pointed["type"], pointed["type"])
        if label not in pointed["details"]:
            problems.append("the details of a %s do not say %r: %r" % (
                pointed["type"], label, pointed["details"]))
    for inner, outer, gap in measured["nested"]:
        if gap < 3:
            problems.append("at %d px a %s inside a %s: their lines are %.1f px apart" % (
                width, inner, outer, gap))
    for kind, label in measured["labels"].items():
        if kind in LABELS and label != LABELS[kind]:
            problems.append("the legend names %s %r, not %r" % (kind, label, LABELS[kind]))
    return window, url, problems


def main():
    if len(sys.argv) != 4:
        fail("usage: browser_test.py ORVIK SAMPLE OUTPUT_DIR")
    orvik, sample, output = sys.argv[1:]
    chromium = find_chromium()
    if not chromium:
        print("browser test skipped: no chromium on PATH (`make test` installs Debian's "
              "chromium; or set ORVIK_CHROMIUM to a browser)", file=sys.stderr)
        return SKIP

    os.makedirs(output, exist_ok=True)
    page = os.path.join(output, "demo.html")
    # Run from the source tree, so that the page names the sample as
    # `make demo` does ("samples/demo.txt").
    orvik = os.path.abspath(orvik)
    source_tree = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    sample = os.path.relpath(os.path.abspath(sample), source_tree)
    with open(page, "wb") as out:
        done = subprocess.run([orvik, "scan", "--html", sample] + SETTINGS, stdout=out,
                              stderr=subprocess.PIPE, timeout=TIMEOUT_SECONDS, cwd=source_tree)
    if done.returncode != 0:
        fail("orvik scan --html failed: " + done.stderr.decode("utf-8", "replace"))
    scan = subprocess.run([orvik, "scan", sample] + SETTINGS, capture_output=True,
                          timeout=TIMEOUT_SECONDS, cwd=source_tree)
    if scan.returncode != 0:
        fail("orvik scan failed: " + scan.stderr.decode("utf-8", "replace"))
    sample = os.path.join(source_tree, sample)
    expected = [json.loads(line) for line in scan.stdout.decode("utf-8").splitlines() if line]
    if not expected:
        fail("orvik scan found no entity in the sample")

    with tempfile.TemporaryDirectory(prefix="orvik-chromium-") as profile:
        url = "file://" + os.path.abspath(page)
        dom = run_browser(chromium, os.path.join(profile, "dom"), ["--dump-dom", url])
        reader = PageReader()
        reader.feed(dom)
        reader.close()
        if not reader.entities:
            fail("the rendered page has no marks; its DOM begins: " + dom[:500])
        # The pictures show the details of the first phone number, as a
        # reader pointing at it would see them.
        phones = sorted(int(i) for i, e in reader.entities.items() if e["data-type"] == "phone")
        shown = "#entity=%d" % phones[0] if phones else ""
        problems = []
        screenshots = []
        for width, height in WIDTHS:
            window, harness, measured = measure(chromium, os.path.join(profile, "m%d" % width),
                                                output, page, width, height)
            problems += measured
            name = "demo.png" if width == WIDTHS[0][0] else "demo-%d.png" % width
            screenshot = os.path.join(output, name)
            if os.path.exists(screenshot):
                os.remove(screenshot)
            target = url + shown if width >= 500 else harness.replace(
                "measure-%d.html" % width, "frame-%d.html" % width)
            if width < 500:  # the page in a frame of that width, opened at the phone number
                with open(os.path.join(output, "frame-%d.html" % width), "w") as frame:
                    frame.write('<!DOCTYPE html><body style="margin:0"><iframe src="%s%s" '
                                'style="border:0;width:%dpx;height:%dpx"></iframe>'
                                % (os.path.basename(page), shown, width, height))
            run_browser(chromium, os.path.join(profile, "shot%d" % width),
                        ["--hide-scrollbars", window, "--allow-file-access-from-files",
                         "--screenshot=" + os.path.abspath(screenshot), target])
            if not os.path.isfile(screenshot) or os.path.getsize(screenshot) == 0:
                fail("chromium wrote no screenshot to " + screenshot)
            screenshots.append(screenshot)
        check_hostile_page(orvik, chromium, output, os.path.join(profile, "hostile"))
    with open(page, encoding="utf-8") as source:
        problems += colour_problems(source.read())

    marks = {(e["data-start"], e["data-end"], e["data-type"], e["data-language"],
              e["data-value"]): e for e in reader.entities.values()}
    for entity in expected:
        key = (str(entity["start"]), str(entity["end"]), entity["type"],
               entity["language"] or "", entity["value"] or "")
        mark = marks.get(key)
        if mark is None:
            problems.append("not marked: %s %r at %d-%d" % (entity["type"], entity.get("span"),
                                                            entity["start"], entity["end"]))
        elif mark["text"] != entity["span"]:
            problems.append("%s at %d-%d shows %r, not %r" % (
                entity["type"], entity["start"], entity["end"], mark["text"], entity["span"]))
    if len(reader.entities) != len(expected):
        problems.append("%d entities marked, %d found by scan" % (len(reader.entities),
                                                                 len(expected)))
    counts = {}
    for entity in expected:
        counts[entity["type"]] = counts.get(entity["type"], 0) + 1
    if reader.legend != counts:
        problems.append("legend %s, expected %s" % (reader.legend, counts))
    with open(sample, encoding="utf-8") as source:
        original = source.read().replace("\r\n", "\n")
    if "".join(reader.text) != original:
        problems.append("the page's text differs from the sample's")
    if reader.scripts != 1:
        problems.append("%d scripts on the page, not our one" % reader.scripts)
    if problems:
        fail("\n  ".join(["the rendered page is wrong:"] + problems))
    print("browser test: %d entities of %d types marked; screenshots %s"
          % (len(expected), len(counts), ", ".join(screenshots)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
