#!/usr/bin/env python3
"""Writes the two pages the open benchmark reads: a 20 MB page of ordinary HTML lines and a page
that is one 5 MB line."""
import sys
from pathlib import Path

out = Path(sys.argv[1] if len(sys.argv) > 1 else "/tmp/docopen-pages")
out.mkdir(parents=True, exist_ok=True)

row = ('<tr><td class="n">{0}</td><td><a href="page{0}.htm">Entry {0}</a></td>'
       '<td>Gr\u00fc\u00dfe &amp; more text for line {0}</td></tr>\r\n')
parts = ["<html><head><title>Big</title></head><body><table>\r\n"]
size = len(parts[0])
i = 0
while size < 20 * 1024 * 1024:
    line = row.format(i)
    parts.append(line)
    size += len(line.encode("utf-8"))
    i += 1
parts.append("</table></body></html>\r\n")
(out / "big20mb.htm").write_text("".join(parts), encoding="utf-8", newline="")

cell = '<span class="c">word</span> '
line = "<html><body><p>" + cell * (5 * 1024 * 1024 // len(cell)) + "</p></body></html>"
(out / "oneline5mb.htm").write_text(line, encoding="utf-8", newline="")
print(out)
