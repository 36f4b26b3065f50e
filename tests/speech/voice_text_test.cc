#include "speech/voice_text.h"

#include <gtest/gtest.h>

namespace lexmira {
namespace {

TEST(VoiceTextTest, CleansUpWhatFliteWouldMisread) {
  struct Case {
    const char* text;
    const char* spoken;
  };
  const Case cases[] = {
      // Accented letters, which Flite would split into bytes.
      {"cliché", "cliche"},
      {"façade", "facade"},
      {"protégé", "protege"},
      {"naïve", "naive"},
      {"Ærø", "AEro"},
      {"œuvre", "oeuvre"},
      {"Straße", "Strasse"},
      {"Łódź", "Lodz"},
      // Typographic punctuation; anything else non-ASCII is no sound.
      {"don’t", "don't"},
      {"“yes”", "\"yes\""},
      {"well–known", "well-known"},
      {"3×4", "3 4"},
      {"word 单词", "word   "},
      // A malformed byte is dropped, not passed on.
      {"a\xff" "b", "a b"},
      {"end\xc3", "end "},
      // Words Flite would spell or misread, matched whole and with their case.
      {"Ms", "miz"},
      {"Ms Smith", "miz Smith"},
      {"mm", "millimeter"},
      {"PE", "P E"},
      {"pe", "pe"},
      {"UN", "U N"},
      {"UN's", "U N's"},
      {"MS", "MS"},
      {"Msc", "Msc"},
      {"the PE.", "the P E."},
      {"AIE", "A I E"},
      {"Gy", "gray"},
      // Real initialisms and plain words stay.
      {"TV", "TV"},
      {"DNA", "DNA"},
      {"a lot of", "a lot of"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CleanUpForVoice(c.text), c.spoken) << c.text;
}

}  // namespace
}  // namespace lexmira
