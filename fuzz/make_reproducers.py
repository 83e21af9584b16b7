#!/usr/bin/env python3
"""Writes the reproducers of findings of fuzzing runs that are easiest to
read as chunk structures into reproducers/<target>/. Each input starts with
the fuzz target's own leading byte where it has one (the design target's
design kind). Run it again after changing a reproducer; the files are kept
in the repository and replayed by the tests."""
import math, os, struct

def chunk(tag, body=b''):
    return struct.pack('<ii', tag, len(body)) + body

END = struct.pack('<i', -1)

def ints(*values):
    return b''.join(struct.pack('<i', v) for v in values)

def size_chunk(w, h):
    # A grid declared by its size alone, followed by two empty line lists.
    return chunk(325, ints(w, h))

def write(target, name, data):
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'reproducers', target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), 'wb') as f:
        f.write(data)

CROSS, TORCHON = 0, 2  # indexes of the design target's kinds

# A 4096 x 4096 grid declared without cells.
write('design', 'size-only-grid', bytes([CROSS]) + chunk(741, size_chunk(4096, 4096) + END) + END)

# Twenty size chunks in one chart: each reallocated and cleared the grid.
write('design', 'repeated-size-chunks',
      bytes([CROSS]) + chunk(741, size_chunk(4096, 4096) * 20 + END) + END)

# Items whose charts are size chunks of the largest grid: each item copied
# its grid again as its source.
item_chart = chunk(384, size_chunk(4096, 4096) + END)
item = chunk(539, item_chart + END) + END
entry = chunk(564, ints(0, 0, 345) + item) + END
write('design', 'items-of-size-only-grids',
      bytes([CROSS]) + chunk(751, chunk(1785, ints(4) + entry * 4) + END) + END)

# A torchon design of the largest grid at the steepest angle a file may give
# (a row every quarter cell): about 64 million pins.
angle = math.atan(2.0)
write('design', 'torchon-pins',
      bytes([TORCHON]) + chunk(741, size_chunk(4096, 4096) + END) +
      chunk(747, chunk(4368, struct.pack('<d', angle)) + END) + END)

# 2,000 empty colour schemes behind a last colour index of 255: each was
# saved with a full table of 256 colours.
write('design', 'empty-schemes', bytes([CROSS]) + chunk(740, ints(255, 2000) + END * 2000) + END)

# 5,000 old palette chunks, each only a last colour index of 255: each
# loaded 256 colours that are not in the file.
write('design', 'old-palettes', bytes([CROSS]) + chunk(736, ints(255)) * 5000 + END)

def words(*values):
    return b''.join(struct.pack('<h', v) for v in values)

# Older designs (the older_design target's leading byte: version 8 is 7) of
# a 2 x 2 grid whose line records run between far corners of the half-cell
# range: each step of a 64,000 half-cell line was painted into the overview
# through a palette look-up, minutes of work for 12 KB.
OLDER_V8 = bytes([7]) + words(2, 2) + bytes([8, 0]) * 2 + words(4)
far = [(-32000, -32000), (32000, 32000)]
points = b''.join(words(*far[i % 2]) for i in range(3000))
write('older_design', 'far-apart-polylines', OLDER_V8 + words(-1, 1, 3000, 1) + points)
segments = b''.join(words(1, *far[i % 2], *far[(i + 1) % 2]) for i in range(3000))
write('older_design', 'far-apart-segments', OLDER_V8 + words(-5) + struct.pack('<i', 3000) + segments)

def cstring(text):
    data = text.encode('cp1252')
    return struct.pack('<h', len(data)) + data

# A design file (version word 10) whose framing settings hold an older frame
# record naming a device: opening the design read the device to its end
# (without end), keeping what it read as the frame's picture.
older_frame = chunk(2863, cstring('C:\\dev\\zero') + struct.pack('<d', 1.0)) + END
framing = chunk(3926, ints(1) + older_frame) + END
write('design_file', 'frame-picture-path', struct.pack('<h', 10) + chunk(258, framing) + END)

# An older design of 100 x 100 cells (rows of 400 bytes packed as two runs
# of 200) holding 30,000 short lines followed by 30,000 French knots at one
# point (240 KB): each knot read every line already in the design to find
# the knot it replaces, 900 million line reads.
older_100 = bytes([7]) + words(100, 100) + bytes([200, 0]) * 200 + words(4)
lines = b''.join(words(i % 200, i // 200) for i in range(30000))
knots = words(7, 7) * 30000
write('older_design', 'knots-after-many-lines', older_100 + words(-1, 2, 30000, 1) + lines + words(30000, 2) + knots)

# A 1 x 1 DIB of 32-bit bit fields (the clipboard_picture target's leading
# byte 0: a DIB block) whose header claims 44 bytes: the masks were read
# from offset 40 to 52, past the 48-byte block.
BI_BITFIELDS = 3
header = struct.pack('<IiiHHIIiiII', 44, 1, 1, 1, 32, BI_BITFIELDS, 0, 0, 0, 0, 0) + ints(0xFF)
write('clipboard_picture', 'bit-fields-header-of-44-bytes', bytes([0]) + header + bytes([0x99, 0x66, 0x33, 0]))

# A file database whose count claims two thousand million records behind
# eight bytes: each was read as a default record.
write('file_database', 'count-beyond-body', chunk(1824, ints(0x7FFFFFFF, -1)) + END)

# A file database whose count is negative: the count was taken as the size
# of a reservation, which threw and ended the program.
write('file_database', 'negative-count', chunk(1824, ints(-256)) + END)

# A to-do list whose count claims two thousand million entries behind
# eight bytes: each would have been appended as an empty entry.
write('todo_list', 'count-beyond-body', chunk(6243, ints(0x7FFFFFFF, -1)) + END)

# A backup index whose entry and folder counts claim two thousand million
# of each behind a few bytes.
write('backup_archive', 'counts-beyond-body',
      chunk(2127, ints(0x7FFFFFFF, -1)) + chunk(2128, ints(0x7FFFFFFF)) + END)

# A preview cache entry whose length runs far past the data file: the
# length was taken as the size of the buffer to read into.
def counted(text):
    return struct.pack('<H', len(text)) + text
item = chunk(1311, counted(b'C:\\a.wxs') + ints(0, 0, 0x7FFFFFF0) + bytes(8) + counted(b'') + ints(0, 0, 0, 0, 0, 0)) + END
index = chunk(6295, ints(1) + item) + END
write('preview_cache', 'length-beyond-data', struct.pack('<I', len(index)) + index + bytes([254, 125] * 8))

# A frame record (the stored_picture target's leading byte 0) whose 43-byte
# GIF declares 90 x 23,040 pixels: each of the about 90 tiles of a side
# 8 pixels deep stretched the whole picture, copying it, half a minute a
# drawing under the sanitizers.
write('stored_picture', 'tall-gif-on-narrow-sides', bytes.fromhex(
    '00300b00000d000000000000000000e03f0300706e67310b00002f0000002b0000004749463839615a000000f0000000800000000021f90480290000002c0000002f0000002b0000004749463839bf612c02000200f000000060'))

# Manual thread lengths whose list declares two thousand million elements
# with no bytes behind them: each missing element was made empty, without
# bound.
write('manual_thread_lengths', 'count-beyond-body', chunk(536, ints(0x7FFFFFFF)) + END)

# A thread stock whose count says two thousand million threads over one
# item record: the reader made a default thread for each one missing.
write('thread_stock', 'count-beyond-body',
      chunk(7912, ints(0x7FFFFFFF) + chunk(8263, counted(b'DMC') + counted(b'Red') + counted(b'321') + bytes(16)) + END) + END)

# Pictures for the imaging control (the imaging_picture target reads the
# bytes as a picture file) and the program's own TIFF reader.
import zlib

def tiff_le(entries, data=b'', next_ifd=0):
    """A little-endian TIFF of one directory of (tag, type, value) SHORT or
    LONG entries whose values fit their field, the data behind it."""
    out = b'II*\x00' + struct.pack('<I', 8) + struct.pack('<H', len(entries))
    for tag, kind, value in entries:
        out += struct.pack('<HHI', tag, kind, 1) + (struct.pack('<HH', value, 0) if kind == 3 else struct.pack('<I', value))
    return out + struct.pack('<I', next_ifd) + data

# 10,000 frames of one pixel each in 150 KB: every frame was decoded
# (8.5 s, 285 MB) though a chart is made of the first.
frame = b'\x2c' + struct.pack('<HHHH', 0, 0, 1, 1) + b'\x00' + b'\x02\x02\x44\x01\x00'
write('imaging_picture', 'gif-of-ten-thousand-frames',
      b'GIF89a' + struct.pack('<HH', 1, 1) + b'\x80\x00\x00' + b'\x00\x00\x00\xff\xff\xff' + frame * 10000 + b'\x3b')

# 41 pages of 2048 x 2048 grey, all sharing one PackBits strip of white
# rows (32 bytes a row): each page was decoded before the file was refused.
row = b'\x81\xff' * 16
strip = row * 2048
pages = 41
ifd_size = 2 + 9 * 12 + 4
data_at = 8 + pages * ifd_size
out = b'II*\x00' + struct.pack('<I', 8)
for page in range(pages):
    entries = [(256, 3, 2048), (257, 3, 2048), (258, 3, 8), (259, 3, 32773), (262, 3, 1), (273, 4, data_at),
               (277, 3, 1), (278, 3, 2048), (279, 4, len(strip))]
    out += struct.pack('<H', len(entries))
    for tag, kind, value in entries:
        out += struct.pack('<HHI', tag, kind, 1) + (struct.pack('<HH', value, 0) if kind == 3 else struct.pack('<I', value))
    out += struct.pack('<I', 8 + (page + 1) * ifd_size if page + 1 < pages else 0)
write('imaging_picture', 'tiff-of-41-pages', out + strip)

# 98 bytes declaring 7,072 x 7,072 grey pixels (50 megapixels) whose strip
# lies past the file's end: the whole declared size was made and filled
# (4.9 s, 216 MB).
huge = tiff_le([(256, 3, 7072), (257, 3, 7072), (258, 3, 8), (259, 3, 1), (262, 3, 1), (273, 4, 1 << 20),
                (277, 3, 1)])
assert len(huge) == 98, len(huge)
write('imaging_picture', 'tiff-declaring-50-megapixels', huge)
write('picture_tiff', 'declaring-50-megapixels', huge)

# A PNG of 8,192 x 8,192 black RGB pixels (64 megapixels) in about 200 KB:
# deflate packs a thousand zero bytes into one, and the whole picture was
# decoded (5.7 s).
def png_chunk(kind, body):
    return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body) & 0xffffffff)
side = 8192
packer = zlib.compressobj(9)
black_row = b'\x00' * (1 + 3 * side)
idat = b''.join(packer.compress(black_row) for _ in range(side)) + packer.flush()
write('imaging_picture', 'png-of-64-megapixels',
      b'\x89PNG\r\n\x1a\n' + png_chunk(b'IHDR', struct.pack('>IIBBBBB', side, side, 8, 2, 0, 0, 0)) +
      png_chunk(b'IDAT', idat) + png_chunk(b'IEND', b''))
# A page text area of 500 areas that are only end markers (2,016 bytes):
# each area is given one cell holding its paragraph mark, 500 characters
# that no byte backs and a table needs, more than a sixteenth of the bytes.
write('text_area', 'areas-without-cells', chunk(3843, ints(500) + END * 500) + END)

# A backup index whose entries name files outside the folders it backed up
# (an absolute path and one that climbs out with ".."): Restore Files
# writes neither.
write('backup_archive', 'restore-outside-folders',
      chunk(2127, ints(2) +
            chunk(2583, counted(b'Backup 1-A') + counted(b'C:\\etc\\evil.wxs') + counted(b'C:\\a.wxs') +
                  bytes(16) + counted(b'Tavelle Design')) + END +
            chunk(2583, counted(b'Backup 1-A') + counted(b'C:\\home\\..\\..\\etc\\evil.wxs') + counted(b'C:\\a.wxs') +
                  bytes(16) + counted(b'Tavelle Design')) + END) +
      chunk(2128, ints(1) + counted(b'C:\\home')) + END)

# A stitch font's chunk 6332 with a word spacing of 0x40FFFFFF and a
# character spacing of 0x43000000 (the Font Attributes dialog makes 0 to
# 100), no glyphs: a sample text of a few characters overflowed the width
# of its lines.
write('stitch_font', 'spacings-beyond-the-attributes-dialog',
      chunk(6332, ints(96, 4, 2, 10, 0x40FFFFFF, 0x43000000, 0, -1)) + END)

# A backup index that lists the root as a backed-up folder and a copy of a
# system file dated in the year 30,828 (the largest file time): a restore
# took the root for a folder the user backed up, and the copy for newer
# than anything it replaced, so it overwrote the file without a question.
LAST_FILE_TIME = 0x7FFFFFFFFFFFFFFF
write('backup_archive', 'index-listing-the-root',
      chunk(2127, ints(1) +
            chunk(2583, counted(b'Backup 1-A') + counted(b'C:\\etc\\profile') + counted(b'C:\\tmp\\profile') +
                  struct.pack('<QQ', LAST_FILE_TIME, LAST_FILE_TIME) + counted(b'Tavelle Design')) + END) +
      chunk(2128, ints(1) + counted(b'C:\\')) + END)


class CodeStream:
    """Codes of the program's compressed files as its compressor writes
    them: 9 bits wide at first, packed from the top bit of 16-bit
    little-endian words; an entry is defined after every data code but the
    last before a reset or the end, and the width grows when the next free
    code reaches a power of two. The codes themselves are chosen freely."""

    def __init__(self):
        self.bits = 0
        self.count = 0
        self.words = bytearray()
        self.restart()

    def restart(self):
        self.next_free = 258
        self.width = 9

    def put(self, code, width):
        self.bits = (self.bits << width) | code
        self.count += width
        while self.count >= 16:
            self.count -= 16
            self.words += struct.pack('<H', (self.bits >> self.count) & 0xFFFF)
        self.bits &= (1 << self.count) - 1

    def data(self, code):
        self.put(code, self.width)

    def define(self):
        self.next_free += 1
        if self.next_free == 1 << self.width:
            self.width += 1

    def control(self, code):
        # Right after a data code the expander may already read one bit more.
        self.put(code, self.width + 1 if self.next_free == (1 << self.width) - 1 else self.width)
        if code == 257:
            self.restart()

    def finish(self):
        if self.count:
            self.words += struct.pack('<H', (self.bits << (16 - self.count)) & 0xFFFF)
        return bytes(self.words)


def zero_run_codes(codes, count):
    """Codes for count zero bytes after a reset. Each code's string is the
    last one and one byte more (the entry being defined), up to 511 bytes;
    then the 511-byte string again and again, each defining a 512-byte
    entry, while the expander's 270,336-byte store holds them (less a
    margin for the codes after the run): about 270 KB from 1 KB of codes,
    where the program's compressor restarts its dictionary every 16 KB of
    strings."""
    room = 0x42000 - 2048
    left = count
    while left > 0:
        store = 256
        codes.data(0)
        left -= 1
        last = 1
        code_of_length = {1: 0}
        while left > 0:
            if last < 511 and left >= last + 1 and store + last + 1 <= room:
                codes.define()
                store += last + 1
                code = codes.next_free - 1
                codes.data(code)
                last += 1
                code_of_length[last] = code
                left -= last
            elif last == 511 and left >= 511 and store + 512 <= room:
                codes.define()
                store += 512
                codes.data(code_of_length[511])
                left -= 511
            else:
                break
        if 0 < left <= last:
            # The tail: the string of its length, already defined.
            codes.define()
            codes.data(code_of_length[left])
            left = 0
        if left > 0:
            codes.control(257)


# A design file in the program's compressed form (106 KB) that expands to
# 30,000,000 bytes: the version word, one chunk of 29,999,986 zero bytes
# and the end marker. The program's compressor never packs more than 80.4
# bytes into one, so a file this size holds at most 128 times its size
# expanded; opening it took the whole 30 MB and more.
body = 30000000 - 2 - 8 - 4
header = struct.pack('<hii', 10, 9999, body)
codes = CodeStream()
for i, byte in enumerate(header):
    if i:
        codes.define()
    codes.data(byte)
codes.control(257)
zero_run_codes(codes, body)
for byte in END:
    codes.define()
    codes.data(byte)
codes.control(256)
SIGNATURE = bytes.fromhex('9D655D3EAB0E28D3E7BC8A340DA2E97D')
write('design_file', 'expanding-to-thirty-megabytes', SIGNATURE + codes.finish())

# A 1 x 1 PNG of the colour (12, 34, 56) whose compressed text chunk
# (zTXt, before the pixels) inflates to 1 GB of zero bytes in about 1 MB:
# the picture loaded after 70 s and 1.07 GB, its text never shown.
packer = zlib.compressobj(9)
block = bytes(1 << 24)
text = b''.join(packer.compress(block) for _ in range(64)) + packer.flush()
pixels = zlib.compress(b'\x00' + bytes([12, 34, 56]))
write('imaging_picture', 'png-of-text-inflating-to-a-gigabyte',
      b'\x89PNG\r\n\x1a\n' + png_chunk(b'IHDR', struct.pack('>IIBBBBB', 1, 1, 8, 2, 0, 0, 0)) +
      png_chunk(b'zTXt', b'Comment\x00\x00' + text) + png_chunk(b'IDAT', pixels) + png_chunk(b'IEND', b''))


def tiff_directory(entries, at):
    """A little-endian directory of (tag, type, count, value) entries at
    offset at, values that do not fit in four bytes given as offsets."""
    out = struct.pack('<H', len(entries))
    for tag, kind, count, value in entries:
        field = struct.pack('<HH', value, 0) if kind == 3 and count == 1 else struct.pack('<I', value)
        out += struct.pack('<HHI', tag, kind, count) + field
    return out + struct.pack('<I', 0)


# An 8192 x 8192 grey TIFF of 65,536 tiles of 32 x 32 that all point at
# the same 64 bytes of PackBits (two bytes a row): 513 KB hold more than
# the 128 pixels a byte a picture of 64 megapixels needs, but the pixels
# lie on 64 bytes, and every tile was decoded (53 s for 262,144 tiles).
side, tile = 8192, 32
tiles = (side // tile) ** 2
tile_data = b'\xe1\x80' * tile  # each row: 32 bytes of grey 128
entries = 11
offsets_at = 8 + 2 + 12 * entries + 4
counts_at = offsets_at + 4 * tiles
data_at = counts_at + 4 * tiles
directory = tiff_directory([(256, 3, 1, side), (257, 3, 1, side), (258, 3, 1, 8), (259, 3, 1, 32773),
                            (262, 3, 1, 1), (277, 3, 1, 1), (284, 3, 1, 1), (322, 3, 1, tile), (323, 3, 1, tile),
                            (324, 4, tiles, offsets_at), (325, 4, tiles, counts_at)], 8)
write('imaging_picture', 'tiff-of-tiles-on-one-place',
      b'II*\x00' + struct.pack('<I', 8) + directory + struct.pack('<I', data_at) * tiles +
      struct.pack('<I', len(tile_data)) * tiles + tile_data)

# A TrueType text object (chunk 540: its options, font and font dialog
# record; then the frame byte) at 100 points whose font is turned by 3.8
# degrees with every style byte 0xFF (italic, underline, strike-out,
# character set and the rest): the font was fitted with the turned,
# underlined and struck-out "I", whose ink never settled on the size, and
# the fitted height then stood for the plain font of that face.
def true_type_record(tenths):
    record = bytearray(60)
    record[0:4] = struct.pack('<I', 60)
    record[16:20] = struct.pack('<i', tenths)
    record[20:24] = struct.pack('<I', 0x40143)
    record[48:50] = struct.pack('<H', 0xE000)
    return bytes(record)

turned_font = struct.pack('<iiiii', -20, 0, 38, 0, 400) + b'\xff' * 8 + b'DejaVu Sans'.ljust(32, b'\x00')
write('truetype_text', 'turned-font-of-every-style',
      chunk(540, chunk(1382, ints(0) + cstring('Stitch me') + ints(1, 0, 0, 0)) +
            chunk(1383, ints(60) + turned_font) + chunk(1384, ints(60) + true_type_record(1000)) + END) +
      END + bytes([0]))

# The same object read at 25,600 points, held to the dialog's largest, 999,
# and resized to a frame of one cell: drawn in full stitches, in petit
# point and at its size for the resize, it took 31 s, most of it writing
# the line's millions of cells twice (drawn, then cropped) with the
# design's bookkeeping each time and marking every petit point record's
# colours part by part.
write('truetype_text', 'every-style-at-the-largest-size-into-one-cell',
      chunk(540, chunk(1382, ints(0) + cstring('Stitch me') + ints(1, 0, 0, 0)) +
            chunk(1383, ints(60) + turned_font) + chunk(1384, ints(60) + true_type_record(256000)) + END) +
      END + bytes([0]))

# The same again with its stitches smoothed: smoothing read every cell of
# the line and its four neighbours through the design's objects, and the
# line was then cropped into a design of its own: 19 s in the fuzzing
# build.
write('truetype_text', 'smoothed-every-style-at-the-largest-size-into-one-cell',
      chunk(540, chunk(1382, ints(0) + cstring('Stitch me') + ints(1, 1, 0, 0)) +
            chunk(1383, ints(60) + turned_font) + chunk(1384, ints(60) + true_type_record(256000)) + END) +
      END + bytes([0]))
