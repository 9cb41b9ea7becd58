"""Rasterises one SVG into a PNG sheet and packs it into the game's sheet format, through a cache that
every build folder shares:
  build_sheet.py SVG WIDTH HEIGHT PNG_OR_- SHEET --cache DIR --rsvg RSVG --pack PACKER --key-extra TEXT

The cache is addressed by the content of what makes the picture (the SVG's bytes, the size, the
rasteriser's version and the packer's), so a build folder made afresh, or the sanitizer build beside the
normal one, copies the pictures instead of rasterising them again, and a changed source rasterises again.
Entries are written under a temporary name and renamed, so builds running side by side never see half a
file. PNG_OR_- is - when only the sheet is wanted."""

import argparse
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile


def rasteriser_version(rsvg):
    return subprocess.run([rsvg, '--version'], capture_output=True, text=True, check=True).stdout.strip()


def publish(cache_dir, name, make):
    """Puts cache_dir/name in place by calling make(temporary path), unless it is there already."""
    final = os.path.join(cache_dir, name)
    if os.path.exists(final):
        return final
    fd, part = tempfile.mkstemp(dir=cache_dir, prefix='.part-', suffix=os.path.splitext(name)[1])
    os.close(fd)
    try:
        make(part)
        os.replace(part, final)
    finally:
        if os.path.exists(part):
            os.unlink(part)
    return final


def copy_out(source, target):
    part = target + '.part'
    shutil.copyfile(source, part)
    os.replace(part, target)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('svg')
    ap.add_argument('width')
    ap.add_argument('height')
    ap.add_argument('png')
    ap.add_argument('sheet')
    ap.add_argument('--cache', required=True)
    ap.add_argument('--rsvg', required=True)
    ap.add_argument('--pack', required=True)
    ap.add_argument('--key-extra', default='')
    a = ap.parse_args()

    with open(a.svg, 'rb') as f:
        source = f.read()
    key = hashlib.sha256()
    for part in (source, a.width.encode(), a.height.encode(), rasteriser_version(a.rsvg).encode()):
        key.update(hashlib.sha256(part).digest())
    png_key = key.hexdigest()
    key.update(a.key_extra.encode())
    sheet_key = key.hexdigest()

    os.makedirs(a.cache, exist_ok=True)
    png = publish(a.cache, png_key + '.png', lambda out: subprocess.run(
        [a.rsvg, '-w', a.width, '-h', a.height, '-o', out, a.svg], check=True))
    sheet = publish(a.cache, sheet_key + '.sheet', lambda out: subprocess.run([a.pack, png, out], check=True))
    if a.png != '-':
        copy_out(png, a.png)
    copy_out(sheet, a.sheet)


if __name__ == '__main__':
    try:
        main()
    except subprocess.CalledProcessError as e:
        sys.exit('build_sheet: %s failed' % ' '.join(e.cmd))
