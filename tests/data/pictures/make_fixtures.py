#!/usr/bin/env python3
"""Writes the picture fixtures of the plan window tests: a Windows metafile floor plan
(placeable header, pens, brushes, rectangles, lines, an ellipse), a small bitmap, GIF,
PNG and JPEG of the same colours, and a file that only carries a picture's extension."""
import struct
import subprocess

def rec(func, *words):
    return struct.pack('<IH', 3 + len(words), func) + b''.join(struct.pack('<H', w & 0xFFFF) for w in words)

def colorref(r, g, b):
    return (b << 16) | (g << 8) | r

def brush(r, g, b):
    c = colorref(r, g, b)
    return rec(0x02FC, 0, c & 0xFFFF, c >> 16, 0)

def pen(width, r, g, b):
    c = colorref(r, g, b)
    return rec(0x02FA, 0, width, 0, c & 0xFFFF, c >> 16)

def rect(l, t, r, b):
    return rec(0x041B, b, r, t, l)

def line(x1, y1, x2, y2):
    return rec(0x0214, y1, x1) + rec(0x0213, y2, x2)

def font(height, face):
    name = face.encode('ascii') + b'\0'
    if len(name) % 2:
        name += b'\0'
    words = [height, 0, 0, 0, 400]
    data = b''.join(struct.pack('<H', w & 0xFFFF) for w in words)
    data += bytes([0, 0, 0, 0, 0, 0, 0, 0]) + name
    return struct.pack('<IH', 3 + len(data) // 2, 0x02FB) + data

def text(x, y, s):
    b = s.encode('cp1252')
    n = len(b)
    if n % 2:
        b += b'\0'
    data = struct.pack('<H', n) + b + struct.pack('<hh', y, x)
    return struct.pack('<IH', 3 + len(data) // 2, 0x0521) + data

def wmf(path, width, height):
    body = b''
    body += rec(0x020B, 0, 0)                 # SETWINDOWORG
    body += rec(0x020C, height, width)        # SETWINDOWEXT
    body += brush(250, 248, 240)              # object 0: paper
    body += pen(0, 250, 248, 240)             # object 1
    body += rec(0x012D, 0) + rec(0x012D, 1)
    body += rect(0, 0, width, height)
    body += rec(0x01F0, 0) + rec(0x01F0, 1)   # DELETEOBJECT frees slots 0 and 1
    body += pen(60, 60, 60, 60)               # object 0: walls
    body += brush(225, 235, 245)              # object 1: rooms
    body += rec(0x012D, 0) + rec(0x012D, 1)
    m = 300
    body += rect(m, m, width - m, height - m)
    # Offices along the top, a corridor, meeting room and server room below.
    cw = (width - 2 * m) // 5
    for i in range(1, 5):
        body += line(m + i * cw, m, m + i * cw, m + (height - 2 * m) * 2 // 5)
    corridor = m + (height - 2 * m) * 2 // 5
    body += line(m, corridor, width - m, corridor)
    body += line(m, corridor + 900, width - m, corridor + 900)
    body += line(m + 2 * cw, corridor + 900, m + 2 * cw, height - m)
    body += rec(0x01F0, 1)
    body += brush(255, 236, 200)              # object 1: server room
    body += rec(0x012D, 1)
    body += rect(width - m - cw, corridor + 900, width - m, height - m)
    body += rec(0x01F0, 1)
    body += brush(200, 230, 200)              # object 1: meeting table
    body += rec(0x012D, 1)
    body += rec(0x0418, height - m - 900, m + cw + 900, corridor + 1500, m + 600)
    body += font(240, 'Arial')                # object 2: room names
    body += rec(0x012D, 2)
    body += rec(0x0102, 1)                    # SETBKMODE transparent
    body += text(m + 120, m + 120, 'Bureau 101')
    body += text(width - m - cw + 120, corridor + 1020, 'Salle serveurs')
    body += rec(0x0000)                       # EOF
    header = struct.pack('<HHHIHIH', 1, 9, 0x0300, (18 + len(body)) // 2, 3, 32, 0)
    placeable = struct.pack('<IHhhhhHI', 0x9AC6CDD7, 0, 0, 0, width, height, 1440, 0)
    checksum = 0
    for (w,) in struct.iter_unpack('<H', placeable):
        checksum ^= w
    with open(path, 'wb') as f:
        f.write(placeable + struct.pack('<H', checksum) + header + body)

# 12000 x 7200 units at 1440 per inch: 800 x 480 pixels at 96 dpi.
wmf('etage.wmf', 12000, 7200)
for name in ('petit.bmp', 'petit.gif', 'petit.png', 'petit.jpg'):
    palette = ['-type', 'Palette'] if not name.endswith('.jpg') else []
    subprocess.run(['convert', '-size', '120x80', 'xc:#f0f0e0', '-fill', '#3060a0',
                    '-draw', 'rectangle 10,10 60,40', '-fill', '#a03030',
                    '-draw', 'circle 90,55 90,70'] + palette + [name], check=True)
with open('pasuneimage.bmp', 'w') as f:
    f.write('Ceci n\'est pas une image.\r\n')
