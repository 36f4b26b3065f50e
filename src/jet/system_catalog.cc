/*
 * Builds the column layouts of the four system tables a new database starts with, and the
 * MSysObjects and MSysACEs rows that register its containers, the database, those tables and later
 * each user table. Small encoders turn ids, types, dates and names into stored values of fixed
 * width and byte order; ObjectRow and AceRow assemble them into whole rows. Object ids tie the two
 * tables together: a table's id is its definition page, and the Access containers take ids
 * counting up from kFirstAccessContainerId in kAccessContainers order, which InitialObjectRows and
 * InitialAceRows must both follow.
 */
#include "jet/system_catalog.h"

#include <cstring>

#include "jet/little_endian.h"
#include "jet/text_encoder.h"

namespace jet {

namespace {

// Each definition page number doubles as the table's object id in MSysObjects and MSysACEs.
constexpr uint32_t kQueriesDefinitionPage = 4;
constexpr uint32_t kRelationshipsDefinitionPage = 5;

// Column flags Access gives the system tables' columns.
constexpr uint8_t kSystemFixed = 0x13;
constexpr uint8_t kSystemVariable = 0x12;
constexpr uint8_t kSystemSid = 0x32;
constexpr uint16_t kNameLength = 510;  // 255 characters

// Fixed columns pass length 0, as do Memo and OLE columns made with Variable's default; the fifth
// field is 0 for every column here.
NewColumn Fixed(const char* name, ColumnType type) {
  return {name, type, 0, kSystemFixed, 0};
}
NewColumn Variable(const char* name, ColumnType type, uint16_t length = 0) {
  return {name, type, length, kSystemVariable, 0};
}

// Object types and ids in MSysObjects.
constexpr int16_t kTableObject = 1;
constexpr int16_t kDatabaseObject = 2;
constexpr int16_t kContainerObject = 3;
constexpr int32_t kRootContainerId = 0x0f000000;
constexpr int32_t kTablesContainerId = 0x0f000001;
constexpr int32_t kDatabasesContainerId = 0x0f000002;
constexpr int32_t kRelationshipsContainerId = 0x0f000003;
constexpr int32_t kDatabaseId = 0x10000000;
// The six Access containers take INT32_MIN through INT32_MIN + 5.
constexpr int32_t kFirstAccessContainerId = INT32_MIN;
// Set on the engine's own objects; the Access containers and user tables get flags 0.
constexpr uint32_t kSystemObjectFlags = 0x80000000;

// Security ids as the default workgroup knows them: the engine, the Admin
// user, the Admins group and the Users group.
const std::string kEngineSid = "\xa7\x31";
const std::string kAdminSid = "\xa6\x33";
const std::string kUsersSid = "\xa7\x33";
const std::string kCreatorSid = "\xa7\x36";
const std::string kAdminsSid = std::string(
    "\xa4\xf7\x46\x67\xe1\x71\x67\xee\xd7\xb1\x0f\x8f\xfe\xef\x76\xff\xaa\xe3\x66\x51\x05\xbd"
    "\xd2\x9d\x4d\x4b\x39\x52\xd9\xfb\x9a\x07\x66\x0c\x5b\xd2\xd8\x7d\xdd\xb3\x1e\x65\x90\x19",
    44);

// Access rights (ACM) as Access grants them: whole sets, and the single
// rights the system tables' entries are made of.
constexpr int32_t kFullRights = 1048575;
constexpr int32_t kTableRights = 1048319;
constexpr int32_t kCreatorRights = 983294;
constexpr int32_t kReadDesign = 393216;  // read and change the object's permissions
constexpr int32_t kRetrieveData = 20;
constexpr int32_t kReplaceData = 64;
constexpr int32_t kWriteOwner = 524288;
constexpr int32_t kRelationshipsAdminRights = 393217;
constexpr int32_t kDatabaseAdminRights = 393230;
constexpr int32_t kDatabaseUserRights = 14;

// Writes the low `size` bytes of `value`, least significant first, whatever the host's byte order:
// Bytes(0x0f000001, 4) gives 01 00 00 0f.
std::string Bytes(uint64_t value, size_t size) {
  std::string out(size, '\0');
  for (size_t i = 0; i < size; ++i) out[i] = static_cast<char>(value >> (8 * i));
  return out;
}
// Casting to unsigned first keeps the two's-complement bits, so Long(-1) is four 0xff bytes and
// Short(-1) two.
std::string Long(int32_t v) {
  return Bytes(static_cast<uint32_t>(v), 4);
}
std::string Short(int16_t v) {
  return Bytes(static_cast<uint16_t>(v), 2);
}
// The double's bit pattern, copied out with memcpy and written low byte first like the integers.
std::string Date(double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return Bytes(bits, 8);
}
// Names go from UTF-8 to UTF-16 units before the Jet 4 text encoding.
std::string Text(const std::string& utf8) {
  std::u16string units;
  Utf8ToUtf16(utf8, &units);
  return EncodeJet4Text(units, false);
}

// MSysObjects' columns in the order SystemTables() lists them; a new
// object's row fills the first eight and leaves the rest null.
enum ObjectColumn : size_t {
  kIdColumn,
  kParentIdColumn,
  kNameColumn,
  kTypeColumn,
  kDateCreateColumn,
  kDateUpdateColumn,
  kOwnerColumn,
  kFlagsColumn,
  // Must equal the 17 columns SystemTables() gives MSysObjects, or its rows and layout disagree.
  kObjectColumnCount = 17,
};

// The owner SID goes in unencoded. The flags pass through int32_t unchanged in bits, so
// kSystemObjectFlags is stored as 00 00 00 80.
StoredRow ObjectRow(int32_t id, int32_t parent, const std::string& name, int16_t type, double now,
                    const std::string& owner, uint32_t flags) {
  StoredRow row(kObjectColumnCount);
  row[kIdColumn] = Long(id);
  row[kParentIdColumn] = Long(parent);
  row[kNameColumn] = Text(name);
  row[kTypeColumn] = Short(type);
  row[kDateCreateColumn] = Date(now);
  row[kDateUpdateColumn] = Date(now);
  row[kOwnerColumn] = owner;
  row[kFlagsColumn] = Long(static_cast<int32_t>(flags));
  return row;
}

// One MSysACEs row in its column order (ObjectId, SID, ACM, FInheritable); the boolean is a single
// byte, 1 or 0.
StoredRow AceRow(int32_t object, const std::string& sid, int32_t rights, bool inheritable) {
  return {Long(object), sid, Long(rights), std::string(1, inheritable ? '\1' : '\0')};
}

// The containers Access adds for its own objects.
const char* const kAccessContainers[] = {"DataAccessPages", "Forms",   "Modules",
                                         "Reports",         "Scripts", "SysRel"};

}  // namespace

// Built once, on the first call, as a function-local static. Each entry gives the name, the
// definition page, the columns in stored order and the {admin, admins, users} rights that
// InitialAceRows grants.
const std::vector<SystemTable>& SystemTables() {
  static const std::vector<SystemTable> kTables = {
      {Format::kCatalogTableName,
       kObjectsDefinitionPage,
       {Fixed("Id", ColumnType::kLongInteger),
        Fixed("ParentId", ColumnType::kLongInteger),
        Variable("Name", ColumnType::kText, kNameLength),
        Fixed("Type", ColumnType::kInteger),
        Fixed("DateCreate", ColumnType::kDateTime),
        Fixed("DateUpdate", ColumnType::kDateTime),
        {"Owner", ColumnType::kBinary, kNameLength, kSystemSid, 0},
        Fixed("Flags", ColumnType::kLongInteger),
        Variable("Database", ColumnType::kMemo),
        Variable("Connect", ColumnType::kMemo),
        Variable("ForeignName", ColumnType::kText, kNameLength),
        Variable("RmtInfoShort", ColumnType::kBinary, kNameLength),
        Variable("RmtInfoLong", ColumnType::kOle),
        Variable("Lv", ColumnType::kOle),
        Variable("LvProp", ColumnType::kOle),
        Variable("LvModule", ColumnType::kOle),
        Variable("LvExtra", ColumnType::kOle)},
       {kReadDesign, kReadDesign | kRetrieveData | kReplaceData, kRetrieveData}},
      {kAcesTableName,
       kAcesDefinitionPage,
       {Fixed("ObjectId", ColumnType::kLongInteger),
        {"SID", ColumnType::kBinary, kNameLength, kSystemSid, 0},
        Fixed("ACM", ColumnType::kLongInteger),
        Fixed("FInheritable", ColumnType::kBoolean)},
       {kReadDesign, kReadDesign | kRetrieveData | kReplaceData, kNoRights}},
      {"MSysQueries",
       kQueriesDefinitionPage,
       {Fixed("ObjectId", ColumnType::kLongInteger), Fixed("Attribute", ColumnType::kByte),
        Variable("Order", ColumnType::kBinary, kNameLength),
        Variable("Name1", ColumnType::kText, kNameLength),
        Variable("Name2", ColumnType::kText, kNameLength),
        Variable("Expression", ColumnType::kMemo), Fixed("Flag", ColumnType::kInteger),
        Fixed("LvExtra", ColumnType::kLongInteger)},
       {kReadDesign, kReadDesign | kRetrieveData, kRetrieveData}},
      {"MSysRelationships",
       kRelationshipsDefinitionPage,
       {Variable("szRelationship", ColumnType::kText, kNameLength),
        Fixed("grbit", ColumnType::kLongInteger), Fixed("ccolumn", ColumnType::kLongInteger),
        Fixed("icolumn", ColumnType::kLongInteger),
        Variable("szObject", ColumnType::kText, kNameLength),
        Variable("szColumn", ColumnType::kText, kNameLength),
        Variable("szReferencedObject", ColumnType::kText, kNameLength),
        Variable("szReferencedColumn", ColumnType::kText, kNameLength)},
       {kReadDesign | kWriteOwner, kReadDesign | kRetrieveData, kRetrieveData}},
  };
  return kTables;
}

std::vector<StoredRow> InitialObjectRows(double now) {
  // The three top containers hang from kRootContainerId, and MSysDb from the Databases container.
  // The engine owns the three containers and Admin owns MSysDb.
  std::vector<StoredRow> rows = {
      ObjectRow(kTablesContainerId, kRootContainerId, "Tables", kContainerObject, now, kEngineSid,
                kSystemObjectFlags),
      ObjectRow(kDatabasesContainerId, kRootContainerId, "Databases", kContainerObject, now,
                kEngineSid, kSystemObjectFlags),
      ObjectRow(kRelationshipsContainerId, kRootContainerId, "Relationships", kContainerObject, now,
                kEngineSid, kSystemObjectFlags),
      ObjectRow(kDatabaseId, kDatabasesContainerId, "MSysDb", kDatabaseObject, now, kAdminSid,
                kSystemObjectFlags),
  };
  // One row per system table under the Tables container, with its definition page as id. With the
  // six Access containers, a new database starts with 14 object rows.
  for (const SystemTable& table : SystemTables()) {
    rows.push_back(ObjectRow(static_cast<int32_t>(table.definition_page), kTablesContainerId,
                             table.name, kTableObject, now, kEngineSid, kSystemObjectFlags));
  }
  int32_t id = kFirstAccessContainerId;
  for (const char* name : kAccessContainers) {
    // Access's own containers are owned by Admin and carry no flags.
    rows.push_back(ObjectRow(id++, kRootContainerId, name, kContainerObject, now, kAdminSid, 0));
  }
  return rows;
}

std::vector<StoredRow> InitialAceRows() {
  std::vector<StoredRow> rows;
  int32_t id = kFirstAccessContainerId;
  // id and i advance together, so container i gets the same id InitialObjectRows gave it. Each
  // container receives four inheritable full-rights entries: 24 rows in all.
  for (size_t i = 0; i < std::size(kAccessContainers); ++i, ++id) {
    for (const std::string* sid : {&kUsersSid, &kAdminsSid, &kAdminSid, &kCreatorSid}) {
      rows.push_back(AceRow(id, *sid, kFullRights, true));
    }
  }
  rows.push_back(AceRow(kDatabasesContainerId, kAdminSid, kReadDesign, false));
  rows.push_back(AceRow(kRelationshipsContainerId, kCreatorSid, kCreatorRights, true));
  rows.push_back(AceRow(kRelationshipsContainerId, kAdminSid, kRelationshipsAdminRights, false));
  rows.push_back(AceRow(kRelationshipsContainerId, kAdminsSid, kFullRights, true));
  rows.push_back(AceRow(kRelationshipsContainerId, kUsersSid, kFullRights, true));
  rows.push_back(AceRow(kTablesContainerId, kCreatorSid, kCreatorRights, true));
  for (const std::string* sid : {&kAdminSid, &kAdminsSid, &kUsersSid}) {
    rows.push_back(AceRow(kTablesContainerId, *sid, kTableRights, true));
  }
  rows.push_back(AceRow(kDatabaseId, kAdminSid, kDatabaseAdminRights, false));
  rows.push_back(AceRow(kDatabaseId, kUsersSid, kDatabaseUserRights, false));
  rows.push_back(AceRow(kDatabaseId, kAdminsSid, kDatabaseAdminRights, false));
  // Two or three entries per system table: Users get none where the rights are kNoRights, as for
  // MSysACEs. This loop adds 11 rows, making 47 in the whole list.
  for (const SystemTable& table : SystemTables()) {
    const auto object = static_cast<int32_t>(table.definition_page);
    const SystemTableRights& rights = table.rights;
    rows.push_back(AceRow(object, kAdminSid, rights.admin, false));
    rows.push_back(AceRow(object, kAdminsSid, rights.admins, false));
    if (rights.users != kNoRights) rows.push_back(AceRow(object, kUsersSid, rights.users, false));
  }
  return rows;
}

// A user table sits under the Tables container like the system ones, but with Admin as owner and
// flags 0.
StoredRow TableObjectRow(uint32_t definition_page, const std::string& name, double now) {
  return ObjectRow(static_cast<int32_t>(definition_page), kTablesContainerId, name, kTableObject,
                   now, kAdminSid, 0);
}

// Three non-inheritable entries granting kTableRights to Admin, Admins and Users; the creator SID
// gets none here.
std::vector<StoredRow> TableAceRows(uint32_t definition_page) {
  const auto object = static_cast<int32_t>(definition_page);
  return {AceRow(object, kAdminSid, kTableRights, false),
          AceRow(object, kAdminsSid, kTableRights, false),
          AceRow(object, kUsersSid, kTableRights, false)};
}

}  // namespace jet
