/*
 * Reads a table definition into a TableDef. ReadChain joins the definition pages into one buffer,
 * and DefinitionBytes walks that buffer with a position that callers check with Need before each
 * Skip or read. ReadTableDef reads the fixed header, skips the per-index row counts, then reads
 * the column entries, the column names and the index entries, in that order, since each part's
 * place follows from the lengths before it. Every count taken from the file is checked against the
 * bytes left before it sizes a loop or a reservation.
 */
#include "jet/table_def_reader.h"

#include <string>
#include <unordered_set>
#include <vector>

#include "jet/little_endian.h"
#include "jet/text_decoder.h"

namespace jet {

namespace {

// Each index entry holds this many key-column slots starting at real_index_columns_offset; a slot
// holding kNoIndexColumn is unused and left out of IndexDef.
constexpr size_t kIndexColumnSlots = 10;
constexpr size_t kIndexColumnSlotSize = 3;  // column number and sort order
constexpr uint16_t kNoIndexColumn = 0xffff;

// Reads the definition's bytes in order, checking each step against the end.
class DefinitionBytes {
 public:
  DefinitionBytes(const std::vector<uint8_t>& bytes, const std::string& where)
      : bytes_(bytes), where_(where) {}

  size_t position() const { return position_; }
  const uint8_t* At(size_t offset) const { return bytes_.data() + offset; }

  // Ok when `length` more bytes follow the current position.
  Status Need(size_t length, const char* what) const {
    // Two compares keep the sum from overflowing: with 100 bytes, position 96 and length 8, 96 >
    // 100 - 8 = 92 fails, and a length above the size fails before the subtraction could wrap.
    if (length > bytes_.size() || position_ > bytes_.size() - length) {
      return Status::Corruption(where_ + ": " + what + " run past the end of the definition");
    }
    return Status::OK();
  }
  // Skip does no check of its own; callers run Need for the same length first, so At stays inside
  // the buffer.
  void Skip(size_t length) { position_ += length; }

 private:
  // Both are held by reference, so the buffer and the message prefix must outlive the reader, as
  // ReadTableDef's locals do.
  const std::vector<uint8_t>& bytes_;
  const std::string& where_;
  size_t position_ = 0;
};

// Joins the chain of definition pages into one buffer laid out as if the
// first page went on without the later pages' headers.
Status ReadChain(const PageFile& file, uint32_t first, const std::string& where,
                 std::vector<uint8_t>* bytes) {
  // Every page number visited goes into seen, so a chain that returns to any earlier page is
  // reported instead of being followed forever.
  std::unordered_set<uint32_t> seen;
  std::vector<uint8_t> page;
  uint32_t current = first;
  while (true) {
    if (!seen.insert(current).second) {
      return Status::Corruption(where + ": the definition pages loop back to page " +
                                std::to_string(current));
    }
    Status s = file.ReadPage(current, &page);
    if (!s.ok()) return s;
    if (!IsPageType(page, PageType::kTableDefinition)) {
      return Status::Corruption(where + ": page " + std::to_string(current) +
                                " is not a table definition page");
    }
    // The first page is kept whole, header included, so the format's offsets apply to the buffer
    // unchanged; later pages add only the bytes after their header.
    if (bytes->empty()) {
      bytes->assign(page.begin(), page.end());
    } else {
      bytes->insert(bytes->end(), page.begin() + Format::kTdefPageHeaderSize, page.end());
    }
    current = LoadU32(page.data() + Format::kTdefNextPageOffset);
    // A next-page number of zero ends the chain.
    if (current == 0) return Status::OK();
  }
}

}  // namespace

Status ReadTableDef(const PageFile& file, const Format& format, uint32_t page, TableDef* def) {
  const std::string where = file.path() + ": table definition at page " + std::to_string(page);
  std::vector<uint8_t> bytes;
  Status s = ReadChain(file, page, where, &bytes);
  if (!s.ok()) return s;
  DefinitionBytes in(bytes, where);
  // The header fields read below all lie before tdef_block_end, so this one check covers every one
  // of them.
  if (Status need = in.Need(format.tdef_block_end, "the table header"); !need.ok()) return need;

  def->definition_page = page;
  def->row_count = LoadU32(in.At(format.tdef_row_count_offset));
  def->max_columns = LoadU16(in.At(format.tdef_max_columns_offset));
  def->var_column_count = LoadU16(in.At(format.tdef_var_columns_offset));
  const uint16_t column_count = LoadU16(in.At(format.tdef_column_count_offset));
  const uint32_t real_index_count = LoadU32(in.At(format.tdef_real_index_count_offset));
  def->used_pages_pointer = LoadU32(in.At(format.tdef_used_pages_offset));
  def->free_pages_pointer = LoadU32(in.At(format.tdef_free_pages_offset));
  in.Skip(format.tdef_block_end);

  // Check each count against the bytes it needs before trusting it with an
  // allocation.
  if (real_index_count > bytes.size() / format.real_index_count_entry_size) {
    return Status::Corruption(where + ": index count " + std::to_string(real_index_count) +
                              " is impossible");
  }
  // After the division check above, the product here cannot exceed bytes.size(): with a 4096-byte
  // buffer and 12-byte entries, any count above 341 was already refused. These row counts are only
  // skipped, never read.
  if (s = in.Need(real_index_count * format.real_index_count_entry_size, "the index row counts");
      !s.ok()) {
    return s;
  }
  in.Skip(real_index_count * format.real_index_count_entry_size);

  // column_count is 16 bits and is widened to size_t first, so the product cannot wrap.
  if (s = in.Need(size_t{column_count} * format.column_entry_size, "the column definitions");
      !s.ok()) {
    return s;
  }
  def->columns.clear();
  def->columns.reserve(column_count);
  for (uint16_t i = 0; i < column_count; ++i) {
    const uint8_t* c = in.At(in.position());
    ColumnDef col;
    col.type = static_cast<ColumnType>(c[format.column_type_offset]);
    col.number = LoadU16(c + format.column_number_offset);
    col.var_index = LoadU16(c + format.column_var_index_offset);
    // Precision, scale and sort_order are all read from the same bytes at column_misc_offset;
    // which one means anything depends on whether the column is decimal or text.
    col.precision = c[format.column_misc_offset];
    col.scale = c[format.column_misc_offset + 1];
    col.sort_order = LoadU16(c + format.column_misc_offset);
    col.flags = c[format.column_flags_offset];
    // Only Jet 4 entries carry misc flags; other versions get 0.
    col.misc_flags = format.version == JetVersion::kJet4 ? c[format.column_misc_flags_offset] : 0;
    col.fixed_offset = LoadU16(c + format.column_fixed_offset_offset);
    col.length = LoadU16(c + format.column_length_offset);
    // number is a position in the row's null mask, which counts max_columns columns, so a larger
    // number would point past the mask.
    if (col.number >= def->max_columns) {
      return Status::Corruption(where + ": column number " + std::to_string(col.number) +
                                " exceeds the table's " + std::to_string(def->max_columns) +
                                " columns");
    }
    def->columns.push_back(col);
    in.Skip(format.column_entry_size);
  }

  for (ColumnDef& col : def->columns) {
    // Names follow the column entries in the same order, each a length prefix of
    // column_name_length_size bytes and then that many bytes of text.
    if (s = in.Need(format.column_name_length_size, "the column names"); !s.ok()) return s;
    const uint8_t* p = in.At(in.position());
    const size_t name_size = format.column_name_length_size == 2 ? LoadU16(p) : p[0];
    in.Skip(format.column_name_length_size);
    if (s = in.Need(name_size, "the column names"); !s.ok()) return s;
    // AppendText appends, so the name is cleared first.
    col.name.clear();
    // Names are plain UCS-2 in Jet 4, never the compressed form.
    AppendText(format, in.At(in.position()), name_size, &col.name);
    in.Skip(name_size);
  }

  // The index entries follow the names; the whole block is checked once before the loop reads it.
  if (s = in.Need(real_index_count * format.real_index_entry_size, "the index definitions");
      !s.ok()) {
    return s;
  }
  def->real_indexes.clear();
  def->real_indexes.reserve(real_index_count);
  for (uint32_t i = 0; i < real_index_count; ++i) {
    const uint8_t* slot = in.At(in.position() + format.real_index_columns_offset);
    IndexDef index;
    for (size_t k = 0; k < kIndexColumnSlots; ++k, slot += kIndexColumnSlotSize) {
      const uint16_t number = LoadU16(slot);
      // Unused slots are skipped, so an index on two columns yields two numbers, in slot order.
      if (number != kNoIndexColumn) index.column_numbers.push_back(number);
    }
    def->real_indexes.push_back(std::move(index));
    in.Skip(format.real_index_entry_size);
  }
  return Status::OK();
}

}  // namespace jet
