#!/usr/bin/env python3
"""Puts the web game's site together: the page, the built sheets as WebP (or PNG where that is smaller),
the music, the cut-down fonts with their licence and the icons beside the WebAssembly, and site_files.js,
the list of every file the service worker keeps for offline play with a version that changes whenever any
file does, and each picture's digest, which the page's fetch checks so that a damaged picture is refused
as a missing one is."""

import argparse
import base64
import concurrent.futures
import hashlib
import json
import os
import shutil
import subprocess
import tempfile

# Backgrounds are opaque paintings with soft gradients: lossy WebP at quality 90 keeps them as they look
# at a sixth of the PNG's size. Sprites keep every pixel (lossless, the colour under clear pixels too), at
# the encoder's most thorough level: a few seconds a sheet, once, in the art cache, and up to a third smaller.
WEBP_BACKGROUND = ["-q", "90", "-m", "6"]
WEBP_SPRITE = ["-lossless", "-z", "9", "-exact", "-alpha_filter", "best"]

# The files that compress (WOFF2, WebP, PNG and Opus are compressed already). Each gets a Brotli copy
# beside it (name.br, never part of the offline list), which serve.py and a static host send to a browser
# that takes Brotli: the WebAssembly a sixth smaller than with gzip.
COMPRESSED = {".wasm", ".js", ".html", ".webmanifest", ".txt"}
BROTLI = ".br"
# Node's zlib writes Brotli (the web build needs node anyway), at its best and slowest setting.
BROTLI_WRITER = (
    "const zlib = require('zlib'), fs = require('fs');"
    "const q = { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: zlib.constants.BROTLI_MAX_QUALITY } };"
    "for (const f of process.argv.slice(1)) {"
    "  fs.writeFileSync(f + '.part', zlib.brotliCompressSync(fs.readFileSync(f), q));"
    "  fs.renameSync(f + '.part', f + '.br');"
    "}"
)


# The page's scripts go out without their comments and indentation (strip_comments.js, through node and
# the acorn parser emscripten depends on, which Debian keeps in /usr/share/nodejs).
STRIP_COMMENTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "strip_comments.js")
NODE_MODULES = "/usr/share/nodejs"


def fresh_from(source, target):
    """Whether target was made from source as it is now: it carries its source's modification time."""
    return os.path.exists(target) and os.stat(target).st_mtime_ns == os.stat(source).st_mtime_ns


def put_scripts(pairs, node):
    """The page's scripts stripped into the site, those whose source (or the stripper) changed since: each
    carries the later of the two modification times."""
    stamp = lambda source: max(os.stat(source).st_mtime_ns, os.stat(STRIP_COMMENTS).st_mtime_ns)
    stale = [(s, t) for s, t in pairs if not (os.path.exists(t) and os.stat(t).st_mtime_ns == stamp(s))]
    if not stale:
        return
    paths = os.environ.get("NODE_PATH", "")
    env = dict(os.environ, NODE_PATH=paths + os.pathsep + NODE_MODULES if paths else NODE_MODULES)
    subprocess.run([node, STRIP_COMMENTS, *[p for pair in stale for p in pair]], check=True, env=env)
    for source, target in stale:
        os.utime(target, ns=(stamp(source), stamp(source)))


def copy_if_changed(source, target):
    if os.path.exists(target):
        s, t = os.stat(source), os.stat(target)
        if s.st_size == t.st_size and s.st_mtime <= t.st_mtime:
            return
    os.makedirs(os.path.dirname(target), exist_ok=True)
    shutil.copy2(source, target)


def webp_of(png, cwebp, cache):
    """The WebP of a PNG sheet, made once per content in the art cache shared by build folders."""
    options = WEBP_BACKGROUND if os.path.basename(png).startswith("bcg_") else WEBP_SPRITE
    with open(png, "rb") as f:
        key = hashlib.sha256(f.read() + " ".join(options).encode()).hexdigest()
    cached = os.path.join(cache, key + ".webp")
    if not os.path.exists(cached):
        os.makedirs(cache, exist_ok=True)
        fd, scratch = tempfile.mkstemp(suffix=".webp", dir=cache)
        os.close(fd)
        try:
            subprocess.run([cwebp, "-quiet", *options, png, "-o", scratch], check=True)
            os.replace(scratch, cached)
        finally:
            if os.path.exists(scratch):
                os.remove(scratch)
    return cached


def put_picture(name, assets, cwebp, cache, site):
    """Puts a sheet in the site as WebP, or as PNG where that is smaller; returns which."""
    png = os.path.join(assets, name + ".png")
    webp = webp_of(png, cwebp, cache)
    chosen = "webp" if os.path.getsize(webp) < os.path.getsize(png) else "png"
    other = "png" if chosen == "webp" else "webp"
    copy_if_changed(webp if chosen == "webp" else png, os.path.join(site, "assets", f"{name}.{chosen}"))
    stale = os.path.join(site, "assets", f"{name}.{other}")
    if os.path.exists(stale):
        os.remove(stale)
    return chosen


def brotli_fresh(path):
    """Whether path's Brotli copy was made from it: the copy carries its source's modification time."""
    copy = path + BROTLI
    return fresh_from(path, copy)


def write_brotli(site, node):
    """A Brotli copy of every file of the site that compresses, made again where its source changed; the
    copies of files that are gone go too."""
    stale = []
    for root, _, names in os.walk(site):
        for name in names:
            path = os.path.join(root, name)
            if name.endswith(BROTLI):
                if not os.path.exists(path[: -len(BROTLI)]):
                    os.remove(path)
            elif os.path.splitext(name)[1] in COMPRESSED and not brotli_fresh(path):
                stale.append(path)
    if stale:
        subprocess.run([node, "-e", BROTLI_WRITER, *stale], check=True)
        for path in stale:
            source = os.stat(path)
            os.utime(path + BROTLI, ns=(source.st_atime_ns, source.st_mtime_ns))


def main():
    parser = argparse.ArgumentParser()
    for name in ("page", "assets", "icons", "fonts", "music", "site", "cwebp", "cache", "node"):
        parser.add_argument("--" + name, required=True)
    a = parser.parse_args()

    scripts = []
    for name in os.listdir(a.page):
        source, target = os.path.join(a.page, name), os.path.join(a.site, name)
        if name.endswith(".js"):
            scripts.append((source, target))
        else:
            copy_if_changed(source, target)
    put_scripts(scripts, a.node)
    # Only the sheets the manifest names: the game asks for nothing else.
    with open(os.path.join(a.assets, "images.tsv"), encoding="utf-8") as manifest:
        images = [line.split("\t")[0] for line in manifest if line.strip() and not line.startswith("#")]
    with concurrent.futures.ThreadPoolExecutor(max_workers=6) as pool:
        formats = dict(zip(images, pool.map(lambda n: put_picture(n, a.assets, a.cwebp, a.cache, a.site), images)))
    music = os.path.basename(a.music)
    copy_if_changed(a.music, os.path.join(a.site, "assets", music))
    fonts = ("DejaVuSans-Bold.woff2", "DejaVuSerif-Bold.woff2")
    for font in fonts:
        copy_if_changed(os.path.join(a.fonts, font), os.path.join(a.site, "fonts", font))
    # A site built before the fonts were cut down would still list (and keep offline) the whole ones.
    for name in os.listdir(os.path.join(a.site, "fonts")):
        if name.endswith(".ttf"):
            os.remove(os.path.join(a.site, "fonts", name))
    licence = "/usr/share/doc/fonts-dejavu-core/copyright"
    if os.path.exists(licence):
        copy_if_changed(licence, os.path.join(a.site, "fonts", "LICENSE-DejaVu.txt"))
    for icon in os.listdir(a.icons):
        copy_if_changed(os.path.join(a.icons, icon), os.path.join(a.site, "icons", icon))

    files = []
    for root, _, names in os.walk(a.site):
        for name in names:
            path = os.path.relpath(os.path.join(root, name), a.site).replace(os.sep, "/")
            if path not in ("sw.js", "site_files.js") and not path.endswith(BROTLI):
                files.append(path)
    files.sort()
    digest = hashlib.sha256()
    for path in files + ["sw.js"]:
        digest.update(path.encode())
        with open(os.path.join(a.site, path), "rb") as f:
            digest.update(hashlib.sha256(f.read()).digest())
    # Every file's digest, which the service worker checks as it keeps the file: a copy never mixes builds.
    digests = {}
    for path in files:
        with open(os.path.join(a.site, path), "rb") as f:
            digests[path] = "sha256-" + base64.b64encode(hashlib.sha256(f.read()).digest()).decode()
    pictures = {}
    for name in images:
        with open(os.path.join(a.site, "assets", f"{name}.{formats[name]}"), "rb") as f:
            pictures[name] = "sha256-" + base64.b64encode(hashlib.sha256(f.read()).digest()).decode()
    site = {
        "version": digest.hexdigest()[:16],
        "files": ["./"] + files + ["site_files.js"],
        "music": [os.path.splitext(music)[0]],
        # The pictures served as PNG because WebP was no smaller; the rest are WebP.
        "png": sorted(n for n, f in formats.items() if f == "png"),
        "pictures": pictures,
        "digests": digests,
    }
    text = "// Written by the build: every file of the site, for the offline copy, and each picture's digest.\n"
    text += "self.KingdomSite = " + json.dumps(site, indent=1) + ";\n"
    target = os.path.join(a.site, "site_files.js")
    if not os.path.exists(target) or open(target, encoding="utf-8").read() != text:
        with open(target, "w", encoding="utf-8") as f:
            f.write(text)
    write_brotli(a.site, a.node)


if __name__ == "__main__":
    main()
