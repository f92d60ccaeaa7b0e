"""The build backend of the orvik package (PEP 517): a wheel of the orvik/
directory, made with the standard library alone, so that `pip install
./python` works without a package index. The metadata are pyproject.toml's
name, description and license and the package's own __version__; the package
has no compiled part (py3-none-any)."""
import base64
import hashlib
import io
import os
import re
import tarfile
import zipfile

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def _project():
    fields = {}
    section = None
    with open(os.path.join(SOURCE, "pyproject.toml"), encoding="utf-8") as toml:
        for line in toml:
            header = re.match(r"^\[(.+)\]\s*$", line)
            if header:
                section = header.group(1)
                continue
            pair = re.match(r'^(\w[\w-]*)\s*=\s*"(.*)"\s*$', line)
            if section == "project" and pair:
                fields[pair.group(1)] = pair.group(2)
            license_text = re.match(r'^license\s*=\s*\{\s*text\s*=\s*"(.*)"\s*\}', line)
            if section == "project" and license_text:
                fields["license"] = license_text.group(1)
    fields["version"] = _version()
    return fields


def _version():
    with open(os.path.join(SOURCE, "orvik", "__init__.py"), encoding="utf-8") as package:
        for line in package:
            version = re.match(r'^__version__\s*=\s*"(.*)"\s*$', line)
            if version:
                return version.group(1)
    raise RuntimeError("orvik/__init__.py states no __version__")


def _metadata():
    project = _project()
    lines = ["Metadata-Version: 2.1", "Name: " + project["name"], "Version: " + project["version"],
             "Summary: " + project.get("description", ""),
             "License: " + project.get("license", ""),
             "Requires-Python: " + project.get("requires-python", ">=3")]
    return project, "\n".join(lines) + "\n"


def _package_files():
    for directory, _, files in os.walk(os.path.join(SOURCE, "orvik")):
        for name in sorted(files):
            if name.endswith(".py"):
                path = os.path.join(directory, name)
                yield path, os.path.relpath(path, SOURCE).replace(os.sep, "/")


def _record_line(name, data):
    digest = base64.urlsafe_b64encode(hashlib.sha256(data).digest()).rstrip(b"=").decode()
    return "%s,sha256=%s,%d" % (name, digest, len(data))


def get_requires_for_build_wheel(config_settings=None):
    return []


def get_requires_for_build_sdist(config_settings=None):
    return []


def build_wheel(wheel_directory, config_settings=None, metadata_directory=None):
    project, metadata = _metadata()
    tag = "%s-%s" % (project["name"], project["version"])
    dist_info = tag + ".dist-info"
    wheel_name = tag + "-py3-none-any.whl"
    record = []
    with zipfile.ZipFile(os.path.join(wheel_directory, wheel_name), "w",
                         zipfile.ZIP_DEFLATED) as wheel:
        def add(name, data):
            wheel.writestr(name, data)
            record.append(_record_line(name, data))
        for path, name in _package_files():
            with open(path, "rb") as source:
                add(name, source.read())
        add(dist_info + "/METADATA", metadata.encode())
        add(dist_info + "/WHEEL", b"Wheel-Version: 1.0\nGenerator: orvik_backend\n"
                                  b"Root-Is-Purelib: true\nTag: py3-none-any\n")
        record.append(dist_info + "/RECORD,,")
        wheel.writestr(dist_info + "/RECORD", "\n".join(record) + "\n")
    return wheel_name


def build_sdist(sdist_directory, config_settings=None):
    project, metadata = _metadata()
    tag = "%s-%s" % (project["name"], project["version"])
    name = tag + ".tar.gz"
    with tarfile.open(os.path.join(sdist_directory, name), "w:gz") as sdist:
        for path in ["pyproject.toml", "backend/orvik_backend.py"]:
            sdist.add(os.path.join(SOURCE, path), tag + "/" + path)
        for path, relative in _package_files():
            sdist.add(path, tag + "/" + relative)
        info = tarfile.TarInfo(tag + "/PKG-INFO")
        info.size = len(metadata.encode())
        sdist.addfile(info, io.BytesIO(metadata.encode()))
    return name
