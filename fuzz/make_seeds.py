#!/usr/bin/env python3
"""Writes the seeds that come from the definitions' samples (tests/data/samples) into fuzz/corpus:

  tokenise/sample-STEM     every registered definition's sample (its first 4 kB), after its two selector bytes
  inner/...                fenced blocks and HTTP bodies in a few languages
  delegating/sample-STEM   the samples of the templates laid over a host language

The selector is the definition's place in the registration order, which tokendump --list prints; run it again when
definitions are added (old seeds stay valid inputs, they merely pick another definition).

  python3 fuzz/make_seeds.py build/tools/tokendump
"""
import os
import re
import sys

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
samples = os.path.join(root, "tests", "data", "samples")
corpus = os.path.join(root, "fuzz", "corpus")
Limit = 4096


def stem_of_name(name):
    return "".join("_" if c in " /" else c.lower() for c in name)


def names_by_file():
    """Name of each definition file's definition, by file stem."""
    out = {}
    for sub in ("embedded", "builtin"):
        folder = os.path.join(root, "src", "lexers", sub)
        for f in sorted(os.listdir(folder)):
            if f.endswith(".xml"):
                text = open(os.path.join(folder, f), encoding="utf-8").read()
                m = re.search(r"<name>(.*?)</name>", text)
                if m:
                    out.setdefault(m.group(1), f[:-4])
    return out


def sample(stem):
    for f in sorted(os.listdir(samples)):
        if f.startswith(stem + "."):
            return open(os.path.join(samples, f), "rb").read()
    return None


def write(target, name, data):
    folder = os.path.join(corpus, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def main():
    tokendump = sys.argv[1]
    order = [line.split("\t")[0] for line in os.popen(f"{tokendump} --list").read().splitlines() if line]
    files = names_by_file()
    index = {name: i for i, name in enumerate(order)}
    missing = []
    for i, name in enumerate(order):
        stem = files.get(name, stem_of_name(name))
        data = sample(stem) or sample(stem_of_name(name))
        if data is None:
            missing.append(name)
            continue
        write("tokenise", "sample-" + stem, bytes([i >> 8, i & 255]) + data[:Limit])
    n = len(order)
    write("tokenise", "sample-fallback", bytes([n >> 8, n & 255]) + b"plain text\n\twith a tab\n")

    def sel(name):
        i = index[name]
        return bytes([i >> 8, i & 255])

    for name, stem in (("Python", "python"), ("JSON", "json"), ("Go", "go"), ("YAML", "yaml"), ("Bash", "bash"),
                       ("C++", "c++"), ("HTML", "html")):
        code = sample(stem)[:1024]
        write("inner", f"fence-{stem}", bytes([0]) + sel(name) + code)
        write("inner", f"tilde-{stem}", bytes([1 | 4 | 32]) + sel(name) + code)
    for name, stem in (("JSON", "json"), ("XML", "xml"), ("HTML", "html"), ("JavaScript", "javascript")):
        code = sample(stem)[:1024]
        write("inner", f"request-{stem}", bytes([2]) + sel(name) + code)
        write("inner", f"response-{stem}", bytes([3 | 16]) + sel(name) + code)
    write("inner", "request-form", bytes([2, n >> 8, n & 255]) + b"name=J%C3%BCrgen+M&x=1&empty=&flag")

    for i, (name, stem) in enumerate((("Go HTML Template", "go_html_template"), ("PHTML", "phtml"),
                                      ("YAML+Jinja", "yaml+jinja"), ("HTTP", "http"))):
        write("delegating", "sample-" + stem, bytes([0, i]) + sample(stem)[:Limit])
    # Merges: template tokens (kinds 0-4) and host tokens (5-7), lengths in bits 3-6 of each header byte.
    write("delegating", "merge-even", bytes([1, 0x18]) + b"abc" + bytes([0x2b]) + b"hello" + bytes([0x2d]) + b"HELLO")
    write("delegating", "merge-split", bytes([1, 0x23]) + b"abcd" + bytes([0x08]) + b"k" + bytes([0x1b]) + b"xyz" +
          bytes([0x15]) + b"12" + bytes([0x27]) + bytes([0x2e]) + b"34567")
    write("delegating", "merge-short-host", bytes([1, 0x43]) + b"12345678" + bytes([0x1d]) + b"ab")
    write("delegating", "merge-long-host", bytes([1, 0x13]) + b"ab" + bytes([0x0a]) + b";" + bytes([0x45]) +
          b"12345678")
    if missing:
        print("no sample for:", ", ".join(missing))


main()
