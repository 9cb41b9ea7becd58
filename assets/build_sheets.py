"""Makes every picture of the manifest: rasterises its SVG into a PNG sheet and packs that into the game's
sheet format, through a cache that every build folder shares:
  build_sheets.py JOBS OUT_DIR --assets ASSETS --cache DIR --rsvg RSVG [--pack PACKER] --key-extra TEXT
                  [--jobs N]

JOBS has one line per picture: name, source (an SVG, or a generator gen/<name>.py that writes one),
sheet width and height, and the 1x width and height when a 1x sheet is wanted too (else -).
The cache is addressed by content: a generator's SVG by the script, the drawing kit (gen/lib) and the art;
a PNG by the SVG's bytes, its size and the rasteriser's version; a sheet by the PNG's key and the packer's
source. So a build folder made afresh, or the sanitizer build beside the normal one, copies the pictures
instead of making them again, and a changed source makes just its own pictures again. Entries are written
under a temporary name and renamed, so builds running side by side never see half a file."""

import argparse
import concurrent.futures
import glob
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile


def digest(*parts):
    h = hashlib.sha256()
    for part in parts:
        h.update(hashlib.sha256(part).digest())
    return h.hexdigest()


def read(path):
    with open(path, 'rb') as f:
        return f.read()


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
    # An output already equal to the cached file is only touched, so the build sees it made.
    if os.path.exists(target) and os.path.getsize(target) == os.path.getsize(source) and read(target) == read(source):
        os.utime(target)
        return
    part = target + '.part'
    shutil.copyfile(source, part)
    os.replace(part, target)


def run(command, **kw):
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, **kw)


class Builder:
    def __init__(self, a):
        self.a = a
        self.rsvg_version = subprocess.run([a.rsvg, '--version'], capture_output=True, check=True).stdout
        # What every generator draws with: its kit and the hand-drawn art it may take in.
        kit = sorted(glob.glob(os.path.join(a.assets, 'gen', 'lib', '*.py'))) + \
            sorted(glob.glob(os.path.join(a.assets, 'art', '*.svg')))
        self.kit = digest(*(read(f) for f in kit)).encode()

    def svg_of(self, name, source):
        if source.endswith('.svg'):
            return read(source)
        key = digest(read(source), self.kit)
        gen_dir = os.path.dirname(os.path.abspath(source))
        cached = publish(self.a.cache, key + '.svg', lambda out: run(
            [sys.executable, os.path.basename(source), out], cwd=gen_dir))
        copy_out(cached, os.path.join(self.a.out, 'svg', name + '.svg'))
        return read(cached)

    def sheet(self, svg_bytes, svg_path, w, h, png_out, sheet_out):
        png_key = digest(svg_bytes, w.encode(), h.encode(), self.rsvg_version)
        png = publish(self.a.cache, png_key + '.png', lambda out: run(
            [self.a.rsvg, '-w', w, '-h', h, '-o', out, svg_path]))
        if not self.a.pack:
            # The browser's build ships the PNGs alone.
            copy_out(png, png_out)
            return
        sheet = publish(self.a.cache, digest(png_key.encode(), self.a.key_extra.encode()) + '.sheet',
                        lambda out: run([self.a.pack, png, out]))
        if png_out:
            copy_out(png, png_out)
        copy_out(sheet, sheet_out)

    def picture(self, line):
        name, source, w, h, w1, h1 = line.split('\t')
        svg_bytes = self.svg_of(name, source)
        svg_path = source if source.endswith('.svg') else os.path.join(self.a.out, 'svg', name + '.svg')
        out = os.path.join(self.a.out, name)
        self.sheet(svg_bytes, svg_path, w, h, out + '.png', out + '.sheet')
        if w1 != '-' and self.a.pack:
            self.sheet(svg_bytes, svg_path, w1, h1, None, out + '.1x.sheet')


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('jobs_file')
    ap.add_argument('out')
    ap.add_argument('--assets', required=True)
    ap.add_argument('--cache', required=True)
    ap.add_argument('--rsvg', required=True)
    ap.add_argument('--pack', help='the sheet packer; without it only the PNGs are made')
    ap.add_argument('--key-extra', default='')
    ap.add_argument('--jobs', type=int, default=os.cpu_count() or 1)
    a = ap.parse_args()
    os.makedirs(a.cache, exist_ok=True)
    os.makedirs(os.path.join(a.out, 'svg'), exist_ok=True)
    lines = [l for l in read(a.jobs_file).decode().splitlines() if l.strip()]
    builder = Builder(a)
    # The map ground is by far the largest picture: started first, it does not hold the build up at the end.
    lines.sort(key=lambda l: not l.startswith('bcg_'))
    with concurrent.futures.ThreadPoolExecutor(max(1, a.jobs)) as pool:
        for done in [pool.submit(builder.picture, l) for l in lines]:
            done.result()


if __name__ == '__main__':
    try:
        main()
    except subprocess.CalledProcessError as e:
        sys.exit('build_sheets: %s failed' % ' '.join(e.cmd))
