#!/usr/bin/env python3
"""Puts the web game's site together: the page, the built PNG sheets and music, the fonts with their
licence and the icons beside the WebAssembly, and site_files.js, the list of every file the service
worker keeps for offline play with a version that changes whenever any file does, and each picture's
digest, which the page's fetch checks so that a damaged picture is refused as a missing one is."""

import argparse
import base64
import hashlib
import json
import os
import shutil


def copy_if_changed(source, target):
    if os.path.exists(target):
        s, t = os.stat(source), os.stat(target)
        if s.st_size == t.st_size and s.st_mtime <= t.st_mtime:
            return
    os.makedirs(os.path.dirname(target), exist_ok=True)
    shutil.copy2(source, target)


def main():
    parser = argparse.ArgumentParser()
    for name in ("page", "assets", "icons", "fonts", "music", "site"):
        parser.add_argument("--" + name, required=True)
    a = parser.parse_args()

    for name in os.listdir(a.page):
        copy_if_changed(os.path.join(a.page, name), os.path.join(a.site, name))
    # Only the sheets the manifest names: the game asks for nothing else.
    with open(os.path.join(a.assets, "images.tsv"), encoding="utf-8") as manifest:
        images = [line.split("\t")[0] for line in manifest if line.strip() and not line.startswith("#")]
    for name in images:
        copy_if_changed(os.path.join(a.assets, name + ".png"), os.path.join(a.site, "assets", name + ".png"))
    music = os.path.basename(a.music)
    copy_if_changed(a.music, os.path.join(a.site, "assets", music))
    for font in ("DejaVuSans-Bold.ttf", "DejaVuSerif-Bold.ttf"):
        copy_if_changed(os.path.join(a.fonts, font), os.path.join(a.site, "fonts", font))
    licence = "/usr/share/doc/fonts-dejavu-core/copyright"
    if os.path.exists(licence):
        copy_if_changed(licence, os.path.join(a.site, "fonts", "LICENSE-DejaVu.txt"))
    for icon in os.listdir(a.icons):
        copy_if_changed(os.path.join(a.icons, icon), os.path.join(a.site, "icons", icon))

    files = []
    for root, _, names in os.walk(a.site):
        for name in names:
            path = os.path.relpath(os.path.join(root, name), a.site).replace(os.sep, "/")
            if path not in ("sw.js", "site_files.js"):
                files.append(path)
    files.sort()
    digest = hashlib.sha256()
    for path in files + ["sw.js"]:
        digest.update(path.encode())
        with open(os.path.join(a.site, path), "rb") as f:
            digest.update(hashlib.sha256(f.read()).digest())
    pictures = {}
    for name in images:
        with open(os.path.join(a.site, "assets", name + ".png"), "rb") as f:
            pictures[name] = "sha256-" + base64.b64encode(hashlib.sha256(f.read()).digest()).decode()
    site = {
        "version": digest.hexdigest()[:16],
        "files": ["./"] + files + ["site_files.js"],
        "music": [os.path.splitext(music)[0]],
        "pictures": pictures,
    }
    text = "// Written by the build: every file of the site, for the offline copy, and each picture's digest.\n"
    text += "self.KingdomSite = " + json.dumps(site, indent=1) + ";\n"
    target = os.path.join(a.site, "site_files.js")
    if not os.path.exists(target) or open(target, encoding="utf-8").read() != text:
        with open(target, "w", encoding="utf-8") as f:
            f.write(text)


if __name__ == "__main__":
    main()
