#!/usr/bin/env python3
"""The APT repository's AppStream catalog (DEP-11), made by reprepro's export.

scripts/apt-repository.sh copies this into the repository's conf/ and names it
in each suite's DscIndices, so that reprepro runs it whenever it writes a
suite's indexes and lists what it makes, with checksums, in the signed
Release: the catalog can never be older or newer than the Packages it
describes. reprepro writes a component's binary indexes before its Sources,
so at the Sources hook every architecture's new Packages is there, and the
catalog is made then for all of them at once, icons being per component.

For each architecture, every package of the index that installs AppStream
metadata is unpacked and run through `appstreamcli compose` (Debian's own
tool, reading the metainfo, the desktop entry and the icons as a software
centre would); its components are given their package's name, and
Components-<arch>.yml (and .gz) is their DEP-11 YAML, with the Origin that the
icons' folder is named by. icons-<size>.tar (and .gz) hold the cached icons
of every architecture. (apt looks a catalog up in the Release by its
uncompressed name, then fetches the .gz: both are there.) A component whose screenshot the repository serves
(media/<id>/<upstream version>/screenshot.png) names that one, under the
repository's address in conf/uri (its media/ being the catalog's
MediaBaseUrl), in place of its metainfo's; one that has none names no
screenshot: an offline room reaches the repository and nothing else.

Called by reprepro as: HOOK DIST_DIR NEW_INDEX OLD_INDEX STATUS, with
REPREPRO_OUT_DIR and REPREPRO_CONF_DIR set; writes the names of the files it
made, relative to DIST_DIR, to file descriptor 3.
"""

import gzip
import io
import os
import re
import struct
import subprocess
import sys
import tarfile
import tempfile
import xml.etree.ElementTree as ET

ICON_SIZES = ("48x48", "64x64", "128x128")
# What scripts/lib/window-screenshot.sh shows: the window as it opens.
CAPTION = "The window as it opens: a question, and the categories checked at start"


def packages(index):
    """The stanzas of a Packages index, as dictionaries."""
    with open(index, encoding="utf-8") as text:
        for stanza in text.read().split("\n\n"):
            fields = dict(re.findall(r"^([A-Za-z0-9-]+): *(.*)$", stanza, re.MULTILINE))
            if "Package" in fields:
                yield fields


def upstream_version(version):
    return re.sub(r"^[0-9]+:", "", version).rsplit("-", 1)[0]


def png_size(path):
    with open(path, "rb") as image:
        header = image.read(24)
    return struct.unpack(">II", header[16:24])


def compose(deb, origin, work):
    """The components of one package, and its icons {size: {name: bytes}}."""
    tree, result = os.path.join(work, "tree"), os.path.join(work, "result")
    subprocess.run(["dpkg-deb", "-x", deb, tree], check=True)
    subprocess.run(["appstreamcli", "compose", "--no-net", "--no-color", f"--origin={origin}",
                    f"--result-root={result}", tree], check=True, stdout=subprocess.DEVNULL)
    components, icons = [], {size: {} for size in ICON_SIZES}
    for folder, _, files in os.walk(result):
        for name in sorted(files):
            path = os.path.join(folder, name)
            if name.endswith(".xml.gz"):
                with gzip.open(path) as catalog:
                    components += ET.parse(catalog).getroot().findall("component")
            elif os.path.basename(folder) in ICON_SIZES:
                with open(path, "rb") as icon:
                    icons[os.path.basename(folder)][name] = icon.read()
    return components, icons


def serve_screenshot(component, version, out_dir, repository_uri):
    """Names the screenshot that the repository serves, under the catalog's
    MediaBaseUrl, and no other: an address outside the repository is one an
    offline room cannot reach (and appstreamcli 0.16 puts another catalog's
    MediaBaseUrl in front of it)."""
    ident = component.findtext("id")
    relative = f"{ident}/{version}/screenshot.png"
    served = os.path.join(out_dir, "media", relative)
    for screenshots in component.findall("screenshots"):
        component.remove(screenshots)
    if not repository_uri or not os.path.isfile(served):
        return
    width, height = png_size(served)
    screenshots = ET.SubElement(component, "screenshots")
    screenshot = ET.SubElement(screenshots, "screenshot", {"type": "default"})
    caption = ET.SubElement(screenshot, "caption")
    caption.text = CAPTION
    image = ET.SubElement(screenshot, "image",
                          {"type": "source", "width": str(width), "height": str(height)})
    image.text = relative


def deterministic_tar(files, compressed):
    """A tar of {name: bytes}, the same bytes for the same files."""
    data = io.BytesIO()
    with tarfile.open(fileobj=data, mode="w", format=tarfile.GNU_FORMAT) as tar:
        for name in sorted(files):
            info = tarfile.TarInfo(name)
            info.size, info.mode, info.mtime = len(files[name]), 0o644, 0
            tar.addfile(info, io.BytesIO(files[name]))
    if compressed:
        return gzip.compress(data.getvalue(), compresslevel=9, mtime=0)
    return data.getvalue()


def main():
    dist_dir, old_index = sys.argv[1], sys.argv[3]
    if not old_index.endswith("/source/Sources"):
        return
    component = old_index.split("/")[0]
    out_dir, conf_dir = os.environ["REPREPRO_OUT_DIR"], os.environ["REPREPRO_CONF_DIR"]
    repository_uri = ""
    if os.path.isfile(os.path.join(conf_dir, "uri")):
        with open(os.path.join(conf_dir, "uri"), encoding="utf-8") as uri:
            repository_uri = uri.read().strip()
    origin = f"numerant-{os.path.basename(dist_dir.rstrip('/'))}-{component}"
    dep11 = os.path.join(dist_dir, component, "dep11")
    os.makedirs(dep11, exist_ok=True)
    made = []

    def write(name, data):
        with open(os.path.join(dep11, name + ".new"), "wb") as out:
            out.write(data)
        made.append(f"{component}/dep11/{name}.new")

    all_icons = {size: {} for size in ICON_SIZES}
    for binary in sorted(os.listdir(os.path.join(dist_dir, component))):
        if not binary.startswith("binary-"):
            continue
        arch = binary[len("binary-"):]
        index = os.path.join(dist_dir, component, binary, "Packages")
        if os.path.isfile(index + ".new"):
            index += ".new"
        catalog = ET.Element("components", {"version": "0.16", "origin": origin})
        if repository_uri:
            catalog.set("media_baseurl", repository_uri.rstrip("/") + "/media")
        for package in packages(index):
            deb = os.path.join(out_dir, package["Filename"])
            if package.get("Section") == "debug" or "/usr/share/metainfo/" not in subprocess.run(
                    ["dpkg-deb", "--contents", deb], check=True, capture_output=True,
                    text=True).stdout:
                continue
            with tempfile.TemporaryDirectory() as work:
                components, icons = compose(deb, origin, work)
            for found in components:
                pkgname = ET.Element("pkgname")
                pkgname.text = package["Package"]
                found.insert(1, pkgname)
                serve_screenshot(found, upstream_version(package["Version"]), out_dir, repository_uri)
                catalog.append(found)
            for size in ICON_SIZES:
                all_icons[size].update(icons[size])
        header = f"---\nFile: DEP-11\nVersion: '0.16'\nOrigin: {origin}\n"
        yaml = header.encode()
        if len(catalog):
            with tempfile.TemporaryDirectory() as work:
                xml_file, yaml_file = os.path.join(work, "c.xml"), os.path.join(work, "c.yml")
                ET.ElementTree(catalog).write(xml_file, encoding="utf-8", xml_declaration=True)
                subprocess.run(["appstreamcli", "convert", "--format=yaml", xml_file, yaml_file],
                               check=True, stdout=subprocess.DEVNULL)
                with open(yaml_file, "rb") as converted:
                    yaml = converted.read()
            if b"\nOrigin: " + origin.encode() + b"\n" not in yaml:
                sys.exit(f"appstreamcli convert wrote no Origin {origin} into the catalog of {arch}")
        write(f"Components-{arch}.yml", yaml)
        write(f"Components-{arch}.yml.gz", gzip.compress(yaml, compresslevel=9, mtime=0))
    for size in ICON_SIZES:
        write(f"icons-{size}.tar", deterministic_tar(all_icons[size], False))
        write(f"icons-{size}.tar.gz", deterministic_tar(all_icons[size], True))
    with os.fdopen(3, "w") as listed:
        listed.write("".join(name + "\n" for name in made))


if __name__ == "__main__":
    main()
