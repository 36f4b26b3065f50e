#!/usr/bin/env python3
"""Pronunciation audit: what Lexmira says for every shipped word, against
the CMU Pronouncing Dictionary (stress aside).

    audit.py [LEXMIRA_VOICE] [--espeak]

Runs `lexmira-voice phones` (default: build/bin/lexmira-voice) over every
distinct word of the shipped headwords and lists each word whose phones
differ from every reading of the reference dictionary (Debian's
pocketsphinx-en-us copy), marked "reviewed" with the lexicon's reason where
Lexmira's lexicon says it so on purpose. Words outside the dictionary must
be in the lexicon or in data/pronunciation/exceptions.txt, and only
initialisms in capitals may be said letter by letter; with --espeak,
those whose phones differ from espeak-ng's reading are listed too. Ends with
the summary figures; exits 1 if anything is not reviewed.
"""

import os
import sys

import common


def main():
    args = [a for a in sys.argv[1:] if a != "--espeak"]
    with_espeak = "--espeak" in sys.argv[1:]
    voice = args[0] if args else os.path.join(common.ROOT, "build", "bin", "lexmira-voice")
    dictionary = common.load_reference()
    lexicon = common.load_lexicon()
    exceptions = common.load_exceptions()
    # As listed, for the voice (TV is spelled, tv would not be); as the
    # dictionary keys them, for the rest.
    listed = sorted({t for _, w, _ in common.rows() for t in common.tokens(w, keep_case=True)})
    said_listed = common.voice_phones(listed, voice)
    said = {}
    for word in listed:
        said.setdefault(word.lower(), said_listed[word])
    words = sorted(said)

    differing, unreviewed, unknown, espeak_differs = [], [], [], []
    for word in words:
        phones = said[word]
        if word in dictionary:
            if any(common.same_sounds(phones, v) for v in dictionary[word]):
                continue
            differing.append(word)
            if word in lexicon or word in exceptions:
                reason = exceptions.get(word) or " ".join(lexicon[word][1])
                print(f"reviewed\t{word}\t{' '.join(phones)}\t{reason}")
            else:
                unreviewed.append(word)
                readings = " | ".join(" ".join(v) for v in dictionary[word])
                print(f"NOT REVIEWED\t{word}\t{' '.join(phones)}\tdictionary: {readings}")
        elif word not in lexicon and word not in exceptions:
            unknown.append(word)
            print(f"UNKNOWN WORD\t{word}\t{' '.join(phones)}")

    # Letter by letter: said as its letters spaced out are said. Fine for an
    # initialism written in capitals (TV), a fault for anything else.
    spelled_forms = {w: " ".join(w.upper()) for w in listed if len(w) > 1}
    said_spelled = common.voice_phones(sorted(set(spelled_forms.values())), voice)
    spelled = [w for w, form in spelled_forms.items() if said_listed[w] == said_spelled[form]]
    spelled_words = [w for w in spelled if not w.isupper() and w.lower() not in exceptions]
    for word in spelled_words:
        print(f"SPELLED OUT\t{word}\t{' '.join(said_listed[word])}")

    outside = [w for w in words if w not in dictionary]
    if with_espeak:
        from draft_lexicon import espeak_phones
        theirs = espeak_phones(outside)
        for word in outside:
            if not common.same_sounds(said[word], theirs[word]):
                espeak_differs.append(word)
                reviewed = "reviewed" if word in lexicon or word in exceptions else "NOT REVIEWED"
                print(f"espeak-ng differs, {reviewed}\t{word}\t{' '.join(said[word])}\t"
                      f"espeak-ng: {' '.join(theirs[word])}")

    print(f"\ndistinct words: {len(words)}")
    print(f"in the dictionary: {len(words) - len(outside)}; said otherwise (stress aside): "
          f"{len(differing)}, of which reviewed: {len(differing) - len(unreviewed)}, "
          f"not reviewed: {len(unreviewed)}")
    print(f"outside the dictionary: {len(outside)}; in the lexicon: "
          f"{sum(w in lexicon for w in outside)}; reviewed exceptions: "
          f"{sum(w in exceptions for w in outside)}; unknown: {len(unknown)}")
    print(f"said letter by letter: {len(spelled)}, of which initialisms in capitals or "
          f"reviewed exceptions: {len(spelled) - len(spelled_words)}, other words: "
          f"{len(spelled_words)}")
    if with_espeak:
        print(f"outside the dictionary and said otherwise than espeak-ng: {len(espeak_differs)}, "
              f"not reviewed: {sum(w not in lexicon and w not in exceptions for w in espeak_differs)}")
    sys.exit(1 if unreviewed or unknown or spelled_words else 0)


if __name__ == "__main__":
    main()
