/*
 * Turns text stored in a Jet file into UTF-8. AppendText picks the reader by file version. The Jet
 * 4 reader walks either plain UCS-2 or the compressed form and feeds each UTF-16 unit to a
 * Utf16Sink, which pairs surrogates and writes UTF-8 through AppendUtf8. The Jet 3 reader maps
 * each byte through a code page 1252 table that is built once, on first use, with iconv. Input
 * that cannot be decoded becomes U+FFFD instead of an error.
 */
#include "jet/text_decoder.h"

#include <iconv.h>

#include <array>

#include "jet/little_endian.h"

namespace jet {

namespace {

constexpr char32_t kReplacement = 0xfffd;

// Code page 1252 to Unicode, built once through iconv; bytes the code page
// leaves undefined map to U+FFFD.
const std::array<char32_t, 256>& Cp1252Table() {
  // A function-local static is initialized once, on the first call, even with several threads, so
  // iconv is opened only once per process.
  static const std::array<char32_t, 256> table = [] {
    std::array<char32_t, 256> t;
    iconv_t cd = iconv_open("UTF-32LE", "CP1252");
    for (int b = 0; b < 256; ++b) {
      // Bytes below 0x80 map to themselves. Every higher byte starts as U+FFFD and keeps that
      // value if iconv_open failed or the conversion below fails.
      t[b] = b < 0x80 ? static_cast<char32_t>(b) : kReplacement;
      if (b < 0x80 || cd == reinterpret_cast<iconv_t>(-1)) continue;
      char in = static_cast<char>(b);
      uint8_t result[4];
      char* in_ptr = &in;
      char* out_ptr = reinterpret_cast<char*>(result);
      size_t in_left = 1, out_left = sizeof result;
      // `out_left == 0` means exactly one 4-byte UTF-32 code point was written; anything else
      // keeps U+FFFD.
      if (iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left) != static_cast<size_t>(-1) &&
          out_left == 0) {
        t[b] = LoadU32(result);
      }
      // Resets the conversion state so that one byte's result cannot affect the next.
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
    return t;
  }();
  return table;
}

bool IsHighSurrogate(char32_t c) { return c >= 0xd800 && c <= 0xdbff; }
bool IsLowSurrogate(char32_t c) { return c >= 0xdc00 && c <= 0xdfff; }

// Turns a stream of UTF-16 units into UTF-8, pairing surrogates.
class Utf16Sink {
 public:
  explicit Utf16Sink(std::string* out) : out_(out) {}
  ~Utf16Sink() { Flush(); }

  // A held high surrogate followed by a low one makes one code point. For example, D83D then DE00
  // gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600. If any other unit follows, the held half
  // becomes U+FFFD and the new unit is then handled on its own.
  void Put(char32_t unit) {
    if (pending_high_ != 0) {
      if (IsLowSurrogate(unit)) {
        AppendUtf8(0x10000 + ((pending_high_ - 0xd800) << 10) + (unit - 0xdc00), out_);
        pending_high_ = 0;
        return;
      }
      Flush();
    }
    if (unit < 0x80) {
      out_->push_back(static_cast<char>(unit));
    } else if (IsHighSurrogate(unit)) {
      pending_high_ = unit;
    } else if (IsLowSurrogate(unit)) {
      // A low surrogate with no high surrogate before it becomes U+FFFD.
      AppendUtf8(kReplacement, out_);
    } else {
      AppendUtf8(unit, out_);
    }
  }

 private:
  void Flush() {
    // A high surrogate still held at the end, or before a unit that is not a low surrogate, is
    // written as U+FFFD. The destructor calls this, so a value that ends in a high surrogate still
    // yields U+FFFD.
    if (pending_high_ != 0) AppendUtf8(kReplacement, out_);
    pending_high_ = 0;
  }

  std::string* const out_;
  char32_t pending_high_ = 0;
};

void AppendJet4Text(const uint8_t* data, size_t size, std::string* out) {
  Utf16Sink sink(out);
  if (size >= 2 && data[0] == Format::kCompressedTextMarker[0] &&
      data[1] == Format::kCompressedTextMarker[1]) {
    bool compressed = true;
    size_t i = 2;
    while (i < size) {
      if (data[i] == Format::kCompressedTextToggle) {
        compressed = !compressed;
        ++i;
      } else if (compressed) {
        // Put runs first so that any held high surrogate is flushed. The ASCII run that follows
        // can then be appended to `out` directly without landing ahead of it.
        sink.Put(data[i]);
        ++i;
        // Runs of ASCII, the common case, go straight through.
        const size_t run_start = i;
        while (i < size && data[i] != Format::kCompressedTextToggle && data[i] < 0x80) ++i;
        out->append(reinterpret_cast<const char*>(data + run_start), i - run_start);
      } else if (i + 1 < size) {
        sink.Put(LoadU16(data + i));
        i += 2;
      } else {
        sink.Put(kReplacement);
        ++i;
      }
    }
    return;
  }
  // Plain UCS-2: each pair of bytes is one unit, and an odd last byte becomes U+FFFD.
  for (size_t i = 0; i + 1 < size; i += 2) sink.Put(LoadU16(data + i));
  if (size % 2 != 0) sink.Put(kReplacement);
}

void AppendJet3Text(const uint8_t* data, size_t size, std::string* out) {
  const std::array<char32_t, 256>& table = Cp1252Table();
  for (size_t i = 0; i < size; ++i) {
    if (data[i] < 0x80) {
      out->push_back(static_cast<char>(data[i]));
    } else {
      AppendUtf8(table[data[i]], out);
    }
  }
}

}  // namespace

// Takes 1 to 4 bytes depending on the size of c. For example, U+00E9 gives 0xC0|(0xE9>>6) = 0xC3,
// then 0x80|(0xE9&0x3F) = 0xA9.
void AppendUtf8(char32_t c, std::string* out) {
  if (c < 0x80) {
    out->push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out->push_back(static_cast<char>(0xc0 | (c >> 6)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3f)));
  } else if (c < 0x10000) {
    out->push_back(static_cast<char>(0xe0 | (c >> 12)));
    out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3f)));
  } else {
    out->push_back(static_cast<char>(0xf0 | (c >> 18)));
    out->push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3f)));
    out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3f)));
  }
}

void AppendText(const Format& format, const uint8_t* data, size_t size, std::string* out) {
  if (format.version == JetVersion::kJet4) {
    AppendJet4Text(data, size, out);
  } else {
    AppendJet3Text(data, size, out);
  }
}

}  // namespace jet
