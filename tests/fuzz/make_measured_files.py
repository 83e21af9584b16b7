#!/usr/bin/env python3
"""Writes the hostile files whose cost is measured by hand in the optimised
program (File > Open under /usr/bin/time -v) into the folder given:

  bomb-word0.wxs   the program's compressed form, expanding to 1 GB: the
                   version word 0 (no reader knows it) and zeros
  bomb-word9.wxs   the same behind an older design's word 9, its size zeros
  fills-1000.wmf   a metafile of 2048 x 2048 pixels whose 1,000 rectangles
                   each fill the whole picture

Each should be refused within 5 s and 600 MB. The codes are laid out by the
code writer of fuzz/make_reproducers.py, taken from there as it stands."""
import os, struct, sys

here = os.path.dirname(os.path.abspath(__file__))
source = open(os.path.join(here, '..', '..', 'fuzz', 'make_reproducers.py')).read()
start = source.index('class CodeStream:')
end = source.index('# A design file in the program\'s compressed form (106 KB)')
exec(source[start:end])  # CodeStream, zero_run_codes

SIGNATURE = bytes.fromhex('9D655D3EAB0E28D3E7BC8A340DA2E97D')
EXPANDED = 1 << 30


def bomb(head):
    codes = CodeStream()
    for i, byte in enumerate(head):
        if i:
            codes.define()
        codes.data(byte)
    codes.control(257)
    zero_run_codes(codes, EXPANDED - len(head))
    codes.control(256)
    return SIGNATURE + codes.finish()


def metafile(width, height, records):
    """As tests/support/metafile_bytes.h lays one out: placement header,
    metafile header, window, a solid red brush, the records, the end."""
    records = [[0x020B, 0, 0], [0x020C, height, width], [0x02FC, 0, 0x00FF, 0, 0], [0x012D, 0]] + records + [[0]]
    placement = [0xCDD7, 0x9AC6, 0, 0, 0, width, height, 72, 0, 0]
    checksum = 0
    for w in placement:
        checksum ^= w
    total = 9 + sum(2 + len(r) for r in records)
    largest = max(2 + len(r) for r in records)
    words = placement + [checksum, 1, 9, 0x0300, total & 0xFFFF, total >> 16, 1, largest & 0xFFFF, largest >> 16, 0]
    for r in records:
        words += [(2 + len(r)) & 0xFFFF, (2 + len(r)) >> 16] + r
    return struct.pack('<%dH' % len(words), *words)


folder = sys.argv[1] if len(sys.argv) > 1 else '.'
os.makedirs(folder, exist_ok=True)
files = {
    'bomb-word0.wxs': bomb(struct.pack('<h', 0)),
    'bomb-word9.wxs': bomb(struct.pack('<h', 9)),
    'fills-1000.wmf': metafile(2048, 2048, [[0x041B, 2048, 2048, 0, 0]] * 1000),
}
for name, data in files.items():
    with open(os.path.join(folder, name), 'wb') as f:
        f.write(data)
    print(name, len(data))
