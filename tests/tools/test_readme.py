"""The README's examples run as shown and print what it says they print.

Shell lines that run the tool are followed by their output as "# " lines; a C,
Java or Python program is followed by a text block (or, for Java, by the
shell lines that build and run it) with its output. Each is run against the
build tree (ORVIK_BUILD) from the source tree (ORVIK_SOURCE); "build/" in a
command names the build tree (as does a bare "build" word).
"""
import os
import re
import shutil
import subprocess
import tempfile

import pytest

SOURCE = os.environ.get("ORVIK_SOURCE", os.getcwd())
BUILD = os.environ.get("ORVIK_BUILD", os.path.join(SOURCE, "build"))
TIMEOUT_SECONDS = 120


def blocks():
    """The README's fenced blocks, in order: (language, text)."""
    with open(os.path.join(SOURCE, "README.md"), encoding="utf-8") as readme:
        return re.findall(r"^```(\w*)\n(.*?)^```$", readme.read(), re.M | re.S)


def commands(shell):
    """(command, expected output lines) of a shell block."""
    result = []
    lines = shell.splitlines()
    i = 0
    while i < len(lines):
        command = lines[i]
        while command.rstrip().endswith(("|", "\\")) and i + 1 < len(lines):
            i += 1
            command = command.rstrip().rstrip("\\") + "\n" + lines[i]
        command = re.sub(r"\s+#\s.*$", "", command)
        expected = []
        while i + 1 < len(lines) and lines[i + 1].startswith("# "):
            i += 1
            expected.append(lines[i][2:])
        result.append((command, expected))
        i += 1
    return result


def in_build(command):
    return re.sub(r"(?<![\w/.-])build(?=/|\s|$)", BUILD, command)


def shell(command, directory=SOURCE, environment=None):
    done = subprocess.run(["bash", "-c", "set -o pipefail; " + in_build(command)],
                          cwd=directory, capture_output=True, timeout=TIMEOUT_SECONDS,
                          env=environment)
    assert done.returncode == 0, (command, done.stderr.decode())
    return done.stdout.decode().splitlines()


def following(kind, index, all_blocks):
    assert index + 1 < len(all_blocks) and all_blocks[index + 1][0] == kind, \
        "the README block %d has no %s block after it" % (index, kind)
    return all_blocks[index + 1][1]


def test_the_tool_lines_print_what_they_say():
    checked = 0
    for language, text in blocks():
        if language != "sh":
            continue
        for command, expected in commands(text):
            if expected and re.match(r"(echo .*\|\s*)?build/orvik ", command, re.S):
                assert shell(command) == expected, command
                checked += 1
    assert checked >= 4


def test_the_c_program():
    all_blocks = blocks()
    index = next(i for i, (language, _) in enumerate(all_blocks) if language == "c")
    with tempfile.TemporaryDirectory() as directory:
        with open(os.path.join(directory, "app.c"), "w", encoding="utf-8") as program:
            program.write(all_blocks[index][1])
        compiler = shutil.which("cc") or "gcc"
        built = subprocess.run([compiler, "-std=c11", "-Wall", "-Werror", "-o", "app", "app.c",
                                "-I" + os.path.join(SOURCE, "include"), "-L" + BUILD, "-lorvik",
                                "-Wl,-rpath," + BUILD], cwd=directory, capture_output=True,
                               timeout=TIMEOUT_SECONDS)
        assert built.returncode == 0, built.stderr.decode()
        output = shell("./app", directory)
    assert output == following("text", index, all_blocks).splitlines()


def test_the_python_program():
    all_blocks = blocks()
    index = next(i for i, (language, _) in enumerate(all_blocks) if language == "python")
    environment = dict(os.environ, PYTHONPATH=os.path.join(SOURCE, "python"),
                       ORVIK_LIBRARY=os.path.join(BUILD, "liborvik.so.0"))
    done = subprocess.run(["python3", "-c", all_blocks[index][1]], capture_output=True,
                          env=environment, timeout=TIMEOUT_SECONDS)
    assert done.returncode == 0, done.stderr.decode()
    assert done.stdout.decode().splitlines() == following("text", index, all_blocks).splitlines()


def test_the_java_program():
    if not shutil.which("javac") or not os.path.exists(os.path.join(BUILD, "orvik.jar")):
        pytest.skip("no javac or no build/orvik.jar")
    all_blocks = blocks()
    index = next(i for i, (language, _) in enumerate(all_blocks) if language == "java")
    name = re.search(r"public class (\w+)", all_blocks[index][1]).group(1)
    with tempfile.TemporaryDirectory() as directory:
        with open(os.path.join(directory, name + ".java"), "w", encoding="utf-8") as program:
            program.write(all_blocks[index][1])
        steps = commands(following("sh", index, all_blocks))
        for command, expected in steps:
            output = shell(command, directory)
        assert output == expected
