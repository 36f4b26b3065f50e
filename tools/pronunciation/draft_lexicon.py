#!/usr/bin/env python3
"""Drafts pronunciation lexicon entries for review.

    draft_lexicon.py CMUDICT [LEXMIRA_VOICE] > drafts.txt

CMUDICT is the current CMU Pronouncing Dictionary with stress (cmusphinx's
cmudict.dict, or `word<TAB>PHONES` lines). For every shipped word not yet
in data/pronunciation/lexicon.txt it prints a commented draft entry when:
- the dictionary has the word and Lexmira says it audibly otherwise
  (stress aside), or leaves its primary stress unstressed: the
  dictionary's reading, or Lexmira's where espeak-ng
  agrees with it and not with the dictionary (a likely slip of the
  dictionary, to be checked); or the word is a heteronym and Lexmira says the reading the
  libraries do not teach first ("v." first: the verb's);
- the dictionary lacks the word: espeak-ng's reading, mapped to Flite's
  phones, where Flite says it otherwise; Flite's own where they agree.
Needs espeak-ng. Review every draft before adding it to the lexicon.
"""

import collections
import os
import re
import subprocess
import sys

import common

VERB = "verb"
OTHER = "other"

# espeak-ng's US English IPA, longest symbols first, to Flite's phones.
IPA_TO_FLITE = [
    ("aɪə", ["ay", "ax"]), ("aɪɚ", ["ay", "er"]), ("aʊɚ", ["aw", "er"]),
    ("ɑːɹ", ["aa", "r"]), ("ɔːɹ", ["ao", "r"]), ("oːɹ", ["ao", "r"]), ("ɛɹ", ["eh", "r"]),
    ("ɪɹ", ["ih", "r"]), ("ʊɹ", ["uh", "r"]), ("ɚɹ", ["er"]), ("ɜːɹ", ["er"]),
    ("aɪ", ["ay"]), ("aʊ", ["aw"]), ("eɪ", ["ey"]), ("oʊ", ["ow"]), ("ɔɪ", ["oy"]),
    ("tʃ", ["ch"]), ("dʒ", ["jh"]), ("ɜː", ["er"]), ("ɑː", ["aa"]), ("ɔː", ["ao"]),
    ("iː", ["iy"]), ("uː", ["uw"]), ("oː", ["ow"]), ("əl", ["ax", "l"]), ("ɚ", ["er"]),
    ("ɝ", ["er"]), ("ə", ["ax"]), ("ɐ", ["ah"]), ("ʌ", ["ah"]), ("æ", ["ae"]), ("a", ["ae"]),
    ("ɑ", ["aa"]), ("ɔ", ["ao"]), ("ɛ", ["eh"]), ("e", ["ey"]), ("ɪ", ["ih"]), ("ᵻ", ["ih"]),
    ("i", ["iy"]), ("ʊ", ["uh"]), ("u", ["uw"]), ("o", ["ow"]), ("ɒ", ["aa"]),
    ("θ", ["th"]), ("ð", ["dh"]), ("ʃ", ["sh"]), ("ʒ", ["zh"]), ("ŋ", ["ng"]), ("ɹ", ["r"]),
    ("ɾ", ["t"]), ("ʔ", ["t"]), ("j", ["y"]), ("h", ["hh"]), ("ɡ", ["g"]), ("x", ["k"]),
    ("l̩", ["ax", "l"]), ("n̩", ["ax", "n"]), ("m̩", ["ax", "m"]),
    *[(c, [c]) for c in "pbtdkgfvszmnlwr"],
]
VOWELS = {"aa", "ae", "ah", "ao", "aw", "ax", "ay", "eh", "er", "ey", "ih", "iy", "ow",
          "oy", "uh", "uw"}
PRIMARY, SECONDARY = "ˈ", "ˌ"


def espeak_phones(words):
    """word -> espeak-ng's reading in Flite phones with stress digits."""
    out = subprocess.run(["espeak-ng", "-v", "en-us", "-q", "--ipa"],
                         input="\n".join(words) + "\n", capture_output=True,
                         text=True, check=True).stdout.splitlines()
    readings = {}
    for word, ipa in zip(words, out):
        phones, stress, rest = [], "0", ipa.strip().replace(" ", "")
        while rest:
            if rest[0] in (PRIMARY, SECONDARY):
                stress = "1"
                rest = rest[1:]
                continue
            for symbol, mapped in IPA_TO_FLITE:
                if rest.startswith(symbol):
                    for phone in mapped:
                        if phone in VOWELS:
                            phone += stress
                            stress = "0"
                        phones.append(phone)
                    rest = rest[len(symbol):]
                    break
            else:
                rest = rest[1:]  # a length mark or a symbol Flite has no phone for
        # Flite writes an unstressed schwa "ax0" and a stressed one "ah1".
        readings[word] = ["ah1" if p == "ax1" else "ax0" if p == "ah0" else p for p in phones]
    return readings


def flite_form(phones):
    """A dictionary pronunciation in Flite's lexicon form: lower case,
    secondary stress as primary (Flite's lexicon knows no other), unstressed
    AH a schwa."""
    form = []
    for p in phones:
        p = p.lower().replace("2", "1")
        form.append("ax0" if p == "ah0" else p)
    return form


def stressed_as(flite, reference):
    """Whether Flite stresses the vowel the dictionary gives primary stress
    (a listener hears INvite for inVITE)."""
    flite_vowels = [p for p in flite if p[-1].isdigit()]
    reference_vowels = [p for p in reference if p[-1].isdigit()]
    if len(flite_vowels) != len(reference_vowels) or "1" not in "".join(reference_vowels):
        return True  # not comparable vowel by vowel: left to the sound check
    primary = [p[-1] for p in reference_vowels].index("1")
    return flite_vowels[primary].endswith("1")


def stress_form(phones):
    """The dictionary's reading in Flite's form with secondary stress as
    none, so that Flite stresses the primary syllable alone."""
    return ["ax0" if p.lower() == "ah0" else p.lower().replace("2", "0") for p in phones]


def stress_position(phones):
    digits = [p[-1] for p in phones if p[-1].isdigit()]
    return digits.index("1") if "1" in digits else -1


def preferred(variants, reading):
    """The dictionary's variant for `reading`: a verb stresses later and says
    -ate in full (estimate EY T); a noun or adjective the other way."""
    def verbness(v):
        return (stress_position(v), v[-2:] in (["EY2", "T"], ["EY1", "T"], ["EY0", "T"]))
    ordered = sorted(variants, key=verbness)
    return ordered[-1] if reading == VERB else ordered[0]


def readings_taught(rows):
    """word -> VERB or OTHER for the words taught as verbs, by the part of
    speech most rows name first (a tie: the verb)."""
    votes = collections.defaultdict(collections.Counter)
    named = collections.defaultdict(set)
    for _, word, mean in rows:
        if " " in word.strip():
            continue
        key = common.fold(word).lower()
        named[key] |= common.parts_of_speech(mean)
        pos = common.first_part_of_speech(mean)
        if pos:
            votes[key][VERB if pos.startswith("v") else OTHER] += 1
    return {w: VERB if c[VERB] >= c[OTHER] else OTHER for w, c in votes.items()
            if "v" in named[w]}


def is_heteronym_pair(verb, other):
    """Whether the dictionary's verb and noun readings differ as heteronyms
    do: in the stressed syllable, or -ate said in full or reduced."""
    return stress_position(verb) != stress_position(other) or \
        (verb[-2:] != other[-2:] and verb[-1] == "T" and verb[-2].startswith("EY"))


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    voice = sys.argv[2] if len(sys.argv) == 3 else os.path.join(common.ROOT, "build", "bin", "lexmira-voice")
    dictionary = common.load_reference(sys.argv[1])
    lexicon = common.load_lexicon()
    rows = list(common.rows())
    taught = readings_taught(rows)
    words = sorted({t for _, w, _ in rows for t in common.tokens(w)} - set(lexicon))
    said = common.voice_phones(words, voice)
    outside = [w for w in words if w not in dictionary]
    espeak = espeak_phones(outside)

    for word in words:
        flite = said[word]
        if word in dictionary:
            variants = dictionary[word]
            distinct = {" ".join(flite_form(v)) for v in variants}
            if word in taught and len(distinct) > 1 and \
                    is_heteronym_pair(preferred(variants, VERB), preferred(variants, OTHER)):
                want = flite_form(preferred(variants, taught[word]))
                if not common.same_sounds(flite, want) or \
                        stress_position(flite) != stress_position(want):
                    print(f"# heteronym, {taught[word]} reading taught first; Flite said: {' '.join(flite)}")
                    print(word, " ".join(want))
                continue
            if any(common.same_sounds(flite, v) for v in variants):
                if not any(stressed_as(flite, v) for v in variants):
                    print(f"# stress; Flite said: {' '.join(flite)}")
                    print(word, " ".join(stress_form(variants[0])))
                continue
            theirs = espeak_phones([word])[word]
            if common.same_sounds(flite, theirs) and \
                    not any(common.same_sounds(theirs, v) for v in variants):
                # Two readers against the dictionary: most likely its slip.
                print(f"# dictionary slip? it says {' | '.join(' '.join(v) for v in variants)};"
                      f" espeak-ng agrees with Flite")
                print(word, " ".join(flite))
                continue
            print(f"# dictionary; Flite said: {' '.join(flite)}")
            print(word, " ".join(flite_form(variants[0])))
        else:
            theirs = espeak.get(word, [])
            if common.same_sounds(flite, theirs):
                print(f"# outside the dictionary; Flite and espeak-ng agree")
                print(word, " ".join(flite))
            else:
                print(f"# outside the dictionary, from espeak-ng; Flite said: {' '.join(flite)}")
                print(word, " ".join(theirs) if theirs else "?")


if __name__ == "__main__":
    main()
