#!/usr/bin/env python3
"""Writes a folder of HTML-like files with CR LF (or LF) line ends and a rare search word, for timing trawl.

The word "Zanzibar" turns up about once in 50,000 lines, spelt three ways ("Zanzibar", "ZANZIBAR",
"zanzibar"), so a search with and without letter case finds different counts. Short words such as
"in" stand on most lines, for timing a frequent search text. The files hold no lone CR or Ctrl-Z,
so line numbers mean the same to trawl and to grep.
"""
import argparse
import os
import random

WORDS = ("the of and to in is for on with as by this that from page site table link image style script "
         "content header footer section article menu item list value class title index about contact "
         "service product price order news archive search result navigation").split()
TAGS = ["p", "div", "span", "li", "td", "a", "h2", "em", "strong", "label"]
NEEDLES = ["Zanzibar", "ZANZIBAR", "zanzibar"]


def sentence(rng, count):
    return " ".join(rng.choices(WORDS, k=count))


def make_lines(rng, count):
    lines = []
    for _ in range(count):
        kind = rng.random()
        tag = rng.choice(TAGS)
        if kind < 0.55:
            line = '  <%s class="%s">%s</%s>' % (tag, rng.choice(WORDS), sentence(rng, rng.randint(3, 14)), tag)
        elif kind < 0.75:
            line = '    <a href="/%s/%s.html">%s</a>' % (rng.choice(WORDS), rng.choice(WORDS), sentence(rng, 3))
        elif kind < 0.85:
            line = "  </%s>" % tag
        elif kind < 0.95:
            line = "    %s" % sentence(rng, rng.randint(5, 20))
        elif kind < 0.999:
            line = ""
        else:  # now and then a long minified line
            line = "<script>" + ";".join("var %s=%d" % (rng.choice(WORDS), rng.randint(0, 9999)) for _ in range(400)) + "</script>"
        lines.append(line)
    return lines


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", default="/tmp/trawl-corpus", help="folder to fill (created)")
    parser.add_argument("--size-mb", type=int, default=1024, help="total size in MiB (default 1024)")
    parser.add_argument("--file-kb", type=int, default=8192, help="size of one file in KiB (default 8192)")
    parser.add_argument("--lf", action="store_true", help="end lines with LF alone instead of CR LF")
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()

    rng = random.Random(args.seed)
    os.makedirs(args.out, exist_ok=True)
    # A pool of lines reused in shuffled order keeps generation quick without visible repetition.
    pool = make_lines(rng, 200000)
    total = args.size_mb << 20
    per_file = max(1, args.file_kb << 10)
    eol = "\n" if args.lf else "\r\n"
    written = 0
    index = 0
    while written < total:
        target = min(per_file, total - written)
        chunks = []
        size = 0
        while size < target:
            # Small files take small blocks; the search word keeps its rate of one in 50,000 lines.
            count = min(5000, target // 40 + 10)
            block = rng.sample(pool, count)
            for i in rng.sample(range(count), k=1 if rng.random() < count / 50000 else 0):
                block[i] = block[i] + " " + rng.choice(NEEDLES) + " " + sentence(rng, 2)
            text = eol.join(block) + eol
            chunks.append(text)
            size += len(text)
        data = "".join(chunks).encode("ascii")[:target]
        cut = data.rfind(eol.encode("ascii"))
        data = data[: cut + len(eol)] if cut >= 0 else data
        with open(os.path.join(args.out, "page%05d.htm" % index), "wb") as f:
            f.write(data)
        written += len(data)
        index += 1
    print("%d files, %d bytes in %s" % (index, written, args.out))


if __name__ == "__main__":
    main()
