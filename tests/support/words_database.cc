/*
 * Writes words databases for tests. Each catalogue entry gets one table, named by its index.
 * Meanings are stored the way the words table keeps them: converted to code page 936, then
 * enciphered. A caller passes rows only for the tables it cares about, and every other table gets
 * a one-row placeholder. This means every catalogued table always exists in the file.
 */
#include "words_database.h"

#include <stdexcept>

#include "data/columns.h"
#include "data/gbk_text.h"
#include "data/library_catalog.h"
#include "data/meaning_cipher.h"
#include "mdb_fixture.h"

namespace test_support {

// The meaning is converted to code page 936 before it is enciphered, as build-words also does. A
// meaning with characters that code page 936 cannot hold throws instead of writing a row.
std::string Enciphered(const std::string& meaning_utf8) {
  std::string cp936;
  if (!lexmira::Utf8ToCp936(meaning_utf8, &cp936)) {
    throw std::invalid_argument("no GBK form: " + meaning_utf8);
  }
  return lexmira::EncodeText(cp936, lexmira::MeaningKey);
}

jet::Status WriteWordsDatabase(const std::string& path,
                               const std::map<int, std::vector<WordRow>>& tables) {
  namespace column = lexmira::word_column;
  const std::vector<jet::ColumnSpec> columns = {
      {column::kId, jet::ColumnType::kText},
      {column::kWord, jet::ColumnType::kText},
      {column::kMeaning, jet::ColumnType::kMemo},
      {column::kClass, jet::ColumnType::kText},
  };
  std::vector<TableFixture> fixtures;
  // The number of tables is the size of kLibraryCatalog, and their names are 0, 1, 2 and so on. A
  // map key outside that range is never looked up.
  for (size_t number = 0; number < lexmira::kLibraryCatalog.size(); ++number) {
    const std::string name = std::to_string(number);
    const auto given = tables.find(static_cast<int>(number));
    // A table missing from the map gets one row. For table 3 that is id "1", word "table3", the
    // enciphered "词" and class "class3".
    const std::vector<WordRow> rows =
        given != tables.end()
            ? given->second
            : std::vector<WordRow>{{"1", "table" + name, Enciphered("词"), "class" + name}};
    // The rows are filled in after emplace_back, through the returned reference, so they land in
    // the fixture that is written.
    TableFixture& table = fixtures.emplace_back(TableFixture{name, columns, {}});
    for (const WordRow& row : rows) {
      table.rows.push_back({row.id, row.word, row.mean, row.word_class});
    }
  }
  return WriteDatabase(path, fixtures);
}

}  // namespace test_support
