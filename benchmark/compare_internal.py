#!/usr/bin/env python3
"""Compares two folders of per-spectrum result files (*.output.txt) of internal mode.

Candidates of equal score may stand in any order, so the blocks are matched by identifier;
everything else (head line, ranks, scores, explained peaks, peak lines) must be equal as
written. Usage: compare_internal.py OURS_DIR REFERENCE_DIR
"""
import os
import sys


def read_blocks(path):
    with open(path) as f:
        lines = f.read().split("\n")
    head = lines[0]
    blocks = {}
    current = None
    for line in lines[1:]:
        if not line or line.startswith("mz\tnormalized_int"):
            continue
        fields = line.split("\t")
        if len(fields) == 7 and fields[2] == "NA" and fields[5] == "NA":
            current = fields[3]
            blocks.setdefault(current, []).append([line])
        else:
            blocks[current][-1].append(line)
    return head, blocks


def main():
    ours, reference = sys.argv[1], sys.argv[2]
    names = sorted(n for n in os.listdir(reference) if n.endswith(".output.txt"))
    files_equal = candidates = candidates_equal = 0
    for name in names:
        path = os.path.join(ours, name)
        if not os.path.exists(path):
            print(f"{name}: missing")
            continue
        head_a, a = read_blocks(path)
        head_b, b = read_blocks(os.path.join(reference, name))
        same = head_a == head_b and a.keys() == b.keys()
        if head_a != head_b:
            print(f"{name}: head {head_a!r} != {head_b!r}")
        for identifier in sorted(set(a) | set(b)):
            candidates += 1
            if a.get(identifier) == b.get(identifier):
                candidates_equal += 1
                continue
            same = False
            print(f"{name}: {identifier}")
            for block in a.get(identifier, []):
                print("  ours: " + "\n        ".join(block))
            for block in b.get(identifier, []):
                print("  ref:  " + "\n        ".join(block))
        files_equal += same
    print(f"{files_equal}/{len(names)} files equal; {candidates_equal}/{candidates} candidates equal")
    return 0 if files_equal == len(names) else 1


if __name__ == "__main__":
    sys.exit(main())
