#!/usr/bin/env python3
"""Rewrites JSON asset files in the project's layout: two-space indent, short number lists on one line."""
import json
import re
import sys


def dumps(value):
    text = json.dumps(value, indent=2, ensure_ascii=False)
    # [1, 2, 3] instead of one number per line
    return re.sub(r"\[\s+([-0-9.eE,\s]+?)\s+\]", lambda m: "[" + ", ".join(m.group(1).split()).replace(",,", ",") + "]", text)


if __name__ == "__main__":
    for path in sys.argv[1:]:
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        with open(path, "w", encoding="utf-8") as f:
            f.write(dumps(data) + "\n")
