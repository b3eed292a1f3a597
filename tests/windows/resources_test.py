#!/usr/bin/env python3
"""The resources of the Windows programs, read from the .exe files by
wrestool: each carries a manifest (version 6 of the common controls,
per-monitor DPI awareness) and a version resource whose numbers and texts
are the project's version; the window program also its icon 101.

Usage: resources_test.py VERSION PROGRAM.exe...
"""
import struct
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

failures = []


def resource(exe, kind, name):
    result = subprocess.run(["wrestool", "-x", "--raw", f"--type={kind}", f"--name={name}", exe],
                            capture_output=True, check=False)
    return result.stdout


def check_manifest(exe, manifest):
    try:
        root = ElementTree.fromstring(manifest)
    except ElementTree.ParseError as error:
        failures.append(f"{exe}: the manifest is not XML: {error}")
        return
    identities = [element.attrib for element in root.iter()
                  if element.tag.endswith("assemblyIdentity")]
    if not any(i.get("name") == "Microsoft.Windows.Common-Controls" and i.get("version") == "6.0.0.0"
               for i in identities):
        failures.append(f"{exe}: the manifest does not ask for version 6 of the common controls")
    settings = {element.tag.split("}")[-1]: (element.text or "").strip() for element in root.iter()}
    if settings.get("dpiAwareness", "").split(",")[0].strip() != "PerMonitorV2" or \
            settings.get("dpiAware") != "true/pm":
        failures.append(f"{exe}: the manifest is not aware of each monitor's DPI: {settings}")


def version_strings(block):
    """The StringFileInfo values: UTF-16 key, padding, UTF-16 value."""
    text = block.decode("utf-16-le", errors="replace")
    values = {}
    for key in ("FileVersion", "ProductVersion", "OriginalFilename", "ProductName"):
        start = text.find(key + "\0")
        if start < 0:
            continue
        rest = text[start + len(key) + 1:].lstrip("\0")
        values[key] = rest.split("\0", 1)[0]
    return values


def check_version(exe, block, version):
    numbers = [int(part) for part in version.split(".")] + [0]
    signature = block.find(struct.pack("<I", 0xFEEF04BD))
    if signature < 0:
        failures.append(f"{exe}: no version resource")
        return
    file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<4I", block, signature + 8)
    expected_ms, expected_ls = numbers[0] << 16 | numbers[1], numbers[2] << 16 | numbers[3]
    if (file_ms, file_ls, product_ms, product_ls) != (expected_ms, expected_ls) * 2:
        failures.append(f"{exe}: the version numbers are not {version}.0")
    strings = version_strings(block)
    name = exe.replace("\\", "/").rsplit("/", 1)[-1]
    expected = {"FileVersion": version, "ProductVersion": version, "OriginalFilename": name,
                "ProductName": "fftgen"}
    if strings != expected:
        failures.append(f"{exe}: the version texts are {strings}, expected {expected}")


def main():
    version, programs = sys.argv[1], sys.argv[2:]
    for exe in programs:
        manifest = resource(exe, 24, 1)
        if not manifest:
            failures.append(f"{exe}: no manifest (RT_MANIFEST 1)")
        else:
            check_manifest(exe, manifest)
        check_version(exe, resource(exe, 16, 1), version)
        if exe.endswith("fftgen-window.exe") and not resource(exe, 14, 101):
            failures.append(f"{exe}: no icon 101")
    for failure in failures:
        print("FAILED:", failure)
    if failures:
        sys.exit(1)
    print(f"resources_test: {len(programs)} programs with their manifest and version {version}")


main()
