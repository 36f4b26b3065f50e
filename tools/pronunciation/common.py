"""What the pronunciation scripts share: the shipped headwords, the
reference dictionary, the lexicon, and lexmira-voice."""

import os
import re
import subprocess
import unicodedata

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
WORDLISTS = os.path.join(ROOT, "data", "wordlists")
LEXICON = os.path.join(ROOT, "data", "pronunciation", "lexicon.txt")
EXCEPTIONS = os.path.join(ROOT, "data", "pronunciation", "exceptions.txt")
# The reference dictionary's copy in Debian's pocketsphinx-en-us (no stress).
SPHINX_DICT = "/usr/share/pocketsphinx/model/en-us/cmudict-en-us.dict"

WORD_PATTERN = re.compile(r"[A-Za-z\u00C0-\u017F']+")
PART_OF_SPEECH = re.compile(r"^\s*([a-z&]+)\.")


def fold(text):
    """`text` with accents removed, as the voice's clean-up does."""
    decomposed = unicodedata.normalize("NFKD", text)
    return "".join(c for c in decomposed if not unicodedata.combining(c))


def rows():
    """(table, word, mean) for every shipped row."""
    for table in range(8):
        with open(os.path.join(WORDLISTS, f"{table}.tsv"), encoding="utf-8") as f:
            next(f)
            for line in f:
                word, mean, _ = line.rstrip("\n").split("\t")
                yield table, word, mean


def tokens(headword, keep_case=False):
    """The words of a headword, folded and (unless `keep_case`) in lower
    case, apostrophes kept inside a word only."""
    words = [t.strip("'") for t in WORD_PATTERN.findall(fold(headword)) if t.strip("'")]
    return words if keep_case else [w.lower() for w in words]


def first_part_of_speech(mean):
    match = PART_OF_SPEECH.match(mean)
    return match.group(1) if match else ""


def parts_of_speech(mean):
    """The parts of speech a meaning names: "v" for vt. and vi. too."""
    named = set()
    for tag in re.findall(r"(?:^|[^a-z])([a-z&]+)\.", mean):
        for part in tag.split("&"):
            named.add("v" if part.startswith("v") else part)
    return named


def load_reference(path=SPHINX_DICT):
    """word -> list of pronunciations (lists of upper-case phones, stress
    digits kept where the file has them). Reads the cmusphinx format
    (`word(2) PH PH`) and the tab-separated one."""
    reference = {}
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            parts = line.split("#")[0].split()
            if line.startswith(";;;") or not parts:
                continue
            word = re.sub(r"\(\d+\)$", "", parts[0]).lower()
            reference.setdefault(word, []).append([p.upper() for p in parts[1:]])
    return reference


def load_lexicon(path=LEXICON):
    """word -> (phones, why: its section's heading and its own comment)."""
    lexicon = {}
    heading, in_heading = [], False
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line:
                in_heading = False
                continue
            if line.startswith("#"):
                if not in_heading:
                    heading, in_heading = [], True
                heading.append(line.lstrip("# "))
                continue
            in_heading = False
            entry, _, comment = line.partition("#")
            word, *phones = entry.split()
            lexicon[word] = (phones, heading + ([comment.strip()] if comment.strip() else []))
    return lexicon


def load_exceptions(path=EXCEPTIONS):
    """word -> why it is neither in the dictionary nor the lexicon as it
    stands."""
    exceptions = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            entry, _, why = line.partition("#")
            if entry.strip():
                exceptions[entry.split()[0]] = why.strip()
    return exceptions


def voice_phones(words, voice):
    """word -> the phones lexmira-voice says for it."""
    result = subprocess.run([voice, "phones"], input="\n".join(words) + "\n",
                            capture_output=True, text=True, check=True)
    said = {}
    for line in result.stdout.splitlines():
        word, _, phones = line.partition("\t")
        said[word] = phones.split()
    return said


# Unstressed vowels a listener hears as one schwa ("sofa", "roses", "basket").
REDUCED = {"ah0", "ax0", "ih0", "eh0"}
# Vowels US speakers say alike: caught and cot; before r, the dictionary's
# iy and Flite's ih ("hear").
ALIKE = [{"aa", "ao"}, {"ax", "ah"}]
ALIKE_BEFORE_R = [{"iy", "ih"}]


def _normal(phones):
    """Lower case, an unstressed (or unmarked) schwa before r an r-coloured
    vowel (stress kept)."""
    out = []
    for p in (p.lower() for p in phones):
        if p == "r" and out and out[-1] in ("ax0", "ah0", "ax", "ah"):
            out[-1] = "er0"
        else:
            out.append(p)
    return out


def _maybe_reduced(phone):
    """Reduced, or a reduced vowel's letters where the stress is not known
    (the reference copy in pocketsphinx-en-us has none)."""
    return phone in REDUCED or phone in ("ah", "ax", "ih", "eh")


def same_sounds(a, b):
    """Whether a listener hears two readings alike: stress aside, reduced
    vowels one schwa, and the vowels US speakers merge taken as one."""
    a, b = _normal(a), _normal(b)
    if len(a) != len(b):
        return False
    for i, (x, y) in enumerate(zip(a, b)):
        if _maybe_reduced(x) and _maybe_reduced(y) and (x in REDUCED or y in REDUCED):
            continue
        x, y = re.sub(r"\d", "", x), re.sub(r"\d", "", y)
        if x == y or {x, y} in ALIKE:
            continue
        if {x, y} in ALIKE_BEFORE_R and i + 1 < len(a) and a[i + 1] == "r":
            continue
        return False
    return True
