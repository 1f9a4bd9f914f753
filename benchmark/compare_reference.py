#!/usr/bin/env python3
"""Runs the built pelto on the real MassBank spectra and compares its files with the
expected outputs written by an independent implementation.

  compare_reference.py [--pelto build/pelto] [--data /work/shared/data/massbank-dev] [--full]

Without --full: the 40-spectrum sets in both modes (official pos40.ms2 and neg40.ms2, internal
pos40_internal.txt and neg40_internal.txt), every output file compared with reference/.
Candidates of equal score may stand in another order, so candidates are matched by
identifier within their spectrum; every other character must be equal. Exit status 0 when
everything agrees, 1 otherwise.

With --full: also internal mode on the 300-spectrum sets of each polarity, reporting the
share of spectra whose known compound has reference rank 1, rank 5 or better, and 0 (not
among the candidates), with the run time.
"""
import argparse
import collections
import os
import subprocess
import sys
import tempfile
import time

SHOWN_DIFFERENCES = 8


def run_pelto(pelto, data, spectra, conf, mode, out_dir):
    os.makedirs(out_dir, exist_ok=True)
    start = time.time()
    result = subprocess.run([pelto, "-s", spectra, "-c", conf, "-m", mode, "-o", out_dir],
                            cwd=data, capture_output=True, text=True)
    seconds = time.time() - start
    if result.returncode != 0:
        sys.exit("pelto failed on %s (status %d): %s" % (spectra, result.returncode,
                                                          result.stderr.strip()))
    return seconds


def read_text(path):
    with open(path, "rb") as f:
        return f.read().decode("utf-8", errors="surrogateescape")


class Tally:
    def __init__(self):
        self.equal = 0
        self.differing = 0
        self.only_ours = 0
        self.only_reference = 0
        self.other = 0  # head lines and whole files
        self.examples = []
        self.field_counts = collections.Counter()

    def note(self, text):
        if len(self.examples) < SHOWN_DIFFERENCES:
            self.examples.append(text)

    def agrees(self):
        return not (self.differing or self.only_ours or self.only_reference or self.other)

    def report(self, title):
        total = self.equal + self.differing + self.only_ours + self.only_reference
        print("%s: %d of %d candidates equal, %d differ, %d only in pelto, %d only in the "
              "reference%s" % (title, self.equal, total, self.differing, self.only_ours,
                               self.only_reference,
                               ", %d other differences" % self.other if self.other else ""))
        if self.field_counts:
            print("  differing fields: " + ", ".join(
                "%s %d" % item for item in self.field_counts.most_common()))
        for example in self.examples:
            print("  " + example.replace("\n", "\n  "))


def compare_blocks(spectrum, ours, reference, tally, describe):
    """ours, reference: identifier -> block text (list of lines)."""
    for identifier in sorted(set(ours) | set(reference)):
        if identifier not in reference:
            tally.only_ours += 1
            tally.note("%s: %s only in pelto" % (spectrum, identifier))
        elif identifier not in ours:
            tally.only_reference += 1
            tally.note("%s: %s only in the reference" % (spectrum, identifier))
        elif ours[identifier] == reference[identifier]:
            tally.equal += 1
        else:
            tally.differing += 1
            fields = describe(ours[identifier], reference[identifier])
            tally.field_counts.update(fields)
            first = next(k for k, (a, b) in enumerate(zip(ours[identifier] + [""],
                                                          reference[identifier] + [""]))
                         if a != b)
            ours_line = (ours[identifier] + ["<none>"])[first]
            reference_line = (reference[identifier] + ["<none>"])[first]
            tally.note("%s %s line %d:\n  pelto:     %s\n  reference: %s"
                       % (spectrum, identifier, first, ours_line, reference_line))


# ---- official mode ------------------------------------------------------------------------

RESULT_COLUMNS = ["Filename", "ScanNumber", "PrecursorMZ", "RetentionTime", "ScanType", "Rank",
                  "ParentMassError", "ExplainedPeaks", "Score", "Identifier", "Name",
                  "OriginalInChI", "IdentifiedInChI", "Modifications", "Links"]
PEAK_COLUMNS = ["m/z", "Intensity", "Resolution", "Baseline", "Noise", "Charge", "SMILES",
                "ProtonOffset", "m/zError", "FragmentationLevel"]


def split_results(text):
    """Head text and {scan: {identifier: [line]}} of a results file."""
    lines = text.split("\n")
    header = lines.index("\t".join(RESULT_COLUMNS))
    spectra = collections.OrderedDict()
    for line in lines[header + 1:]:
        if line:
            fields = line.split("\t")
            spectra.setdefault(fields[1], {}).setdefault(fields[9], []).append(line)
    return "\n".join(lines[:header + 1]), spectra


def split_annotation(text):
    lines = text.split("\n")
    spectra = collections.OrderedDict()
    block = None
    for line in lines[2:]:
        if line.startswith("M\t"):
            fields = line.split("\t")
            block = spectra.setdefault(fields[2], {}).setdefault(fields[10], [])
            block.append(line)
        elif line:
            block.append(line)
    return "\n".join(lines[:2]), spectra


def describe_official(ours, reference):
    fields = []
    for a, b in zip(ours, reference):
        if a == b:
            continue
        if a.startswith("M\t"):
            names = ["M"] + RESULT_COLUMNS
        elif len(a.split("\t")) == len(RESULT_COLUMNS):
            names = RESULT_COLUMNS
        else:
            names = PEAK_COLUMNS
        for name, x, y in zip(names, a.split("\t"), b.split("\t")):
            if x != y:
                fields.append(name)
    if len(ours) != len(reference):
        fields.append("number of lines")
    return fields


def compare_official(out_dir, reference_dir, names, extension, tally):
    split = split_results if extension == ".meb" else split_annotation
    for name in names:
        file_name = name + extension
        ours_head, ours = split(read_text(os.path.join(out_dir, file_name)))
        reference_head, reference = split(read_text(os.path.join(reference_dir, file_name)))
        if ours_head != reference_head:
            tally.other += 1
            tally.note("%s: file heads differ" % file_name)
        if list(ours) != list(reference):
            tally.other += 1
            tally.note("%s: spectra differ: %s / %s" % (file_name, list(ours), list(reference)))
        for scan in sorted(ours.keys() | reference.keys()):
            compare_blocks("%s scan %s" % (file_name, scan), ours.get(scan, {}),
                           reference.get(scan, {}), tally, describe_official)


# ---- internal mode ------------------------------------------------------------------------

INTERNAL_COLUMNS = ["rank", "score", "NA", "identifier", "inchi", "NA", "explainedPeaks"]
INTERNAL_PEAK_COLUMNS = ["mz", "normalized_int", "peak_score", "smiles", "fragment_level",
                         "proton_offset", "mz_error"]


def split_internal(text):
    """Head line and {identifier: [lines]} of a per-spectrum file."""
    lines = text.split("\n")
    blocks = {}
    block = None
    for line in lines[1:]:
        fields = line.split("\t")
        if len(fields) == 7 and fields[2] == "NA" and fields[5] == "NA":
            block = blocks.setdefault(fields[3], [])
            block.append(line)
        elif line:
            block.append(line)
    return lines[0], blocks


def describe_internal(ours, reference):
    fields = []
    for a, b in zip(ours, reference):
        if a == b:
            continue
        names = INTERNAL_COLUMNS if a.split("\t")[2:3] == ["NA"] else INTERNAL_PEAK_COLUMNS
        for name, x, y in zip(names, a.split("\t"), b.split("\t")):
            if x != y:
                fields.append(name)
    if len(ours) != len(reference):
        fields.append("number of peak lines")
    return fields


def compare_internal(out_dir, reference_dir, tally):
    ours_files = sorted(os.listdir(out_dir))
    reference_files = sorted(os.listdir(reference_dir))
    if ours_files != reference_files:
        tally.other += 1
        tally.note("file lists differ: %s" % sorted(set(ours_files) ^ set(reference_files)))
    heads_equal = 0
    for name in sorted(set(ours_files) & set(reference_files)):
        ours_head, ours = split_internal(read_text(os.path.join(out_dir, name)))
        reference_head, reference = split_internal(read_text(os.path.join(reference_dir, name)))
        if ours_head == reference_head:
            heads_equal += 1
        else:
            tally.other += 1
            tally.note("%s: head %r, reference %r" % (name, ours_head, reference_head))
        compare_blocks(name, ours, reference, tally, describe_internal)
    return heads_equal, len(reference_files)


# ---- reference ranks ----------------------------------------------------------------------

def reference_ranks(out_dir):
    ranks = []
    for name in os.listdir(out_dir):
        with open(os.path.join(out_dir, name)) as f:
            ranks.append(int(f.readline()[1:].split("\t")[0]))
    return ranks


def full_runs(pelto, data, work):
    print("\nInternal mode on the full sets:")
    for polarity in ("pos", "neg"):
        out_dir = os.path.join(work, polarity + "_internal_full")
        seconds = run_pelto(pelto, data, polarity + "_internal.txt",
                            polarity + "_internal.conf", "internal", out_dir)
        ranks = reference_ranks(out_dir)
        n = len(ranks)
        first = sum(1 for r in ranks if r == 1)
        top5 = sum(1 for r in ranks if 1 <= r <= 5)
        none = sum(1 for r in ranks if r == 0)
        print("  %s: %d spectra in %.1f s; rank 1: %d (%.1f%%), rank <= 5: %d (%.1f%%), "
              "rank 0: %d (%.1f%%)" % (polarity, n, seconds, first, 100.0 * first / n, top5,
                                       100.0 * top5 / n, none, 100.0 * none / n))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser.add_argument("--pelto", default=os.path.join(root, "build", "pelto"))
    parser.add_argument("--data", default="/work/shared/data/massbank-dev")
    parser.add_argument("--full", action="store_true")
    args = parser.parse_args()
    pelto = os.path.abspath(args.pelto)
    reference = os.path.join(args.data, "reference")

    with tempfile.TemporaryDirectory(prefix="pelto-compare-") as work:
        official_dir = os.path.join(work, "official")
        seconds = 0.0
        for polarity in ("pos", "neg"):
            seconds += run_pelto(pelto, args.data, polarity + "40.ms2", polarity + ".conf",
                                 "official", official_dir)
        agree = True
        for extension, what in ((".meb", "result lines"), (".AFT2", "annotation blocks")):
            official = Tally()
            compare_official(official_dir, os.path.join(reference, "official"),
                             ["pos40.ms2", "neg40.ms2"], extension, official)
            official.report("official pos40 + neg40 (%.1f s), %s" % (seconds, what))
            agree = agree and official.agrees()

        for polarity in ("pos", "neg"):
            name = polarity + "40_internal"
            out_dir = os.path.join(work, name)
            seconds = run_pelto(pelto, args.data, name + ".txt", polarity + "_internal.conf",
                                "internal", out_dir)
            internal = Tally()
            heads, files = compare_internal(out_dir, os.path.join(reference, name), internal)
            internal.report("internal %s (%.1f s), %d of %d head lines equal"
                            % (name, seconds, heads, files))
            agree = agree and internal.agrees()

        if args.full:
            full_runs(pelto, args.data, work)
    return 0 if agree else 1


if __name__ == "__main__":
    sys.exit(main())
