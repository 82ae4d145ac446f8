/*
 * Tests reading and writing an int-to-int dictionary as an NRBF message, the .NET binary
 * serialisation format. Golden files fix the exact bytes: each must read to its listed pairs, be
 * reproduced by the writer, fail at each shorter length, and never yield duplicate keys after
 * damage. Other messages are put together with NrbfWriter by small helpers that share a fixed set
 * of ids: 1 for the dictionary, 2 for its comparer, 3 for the pair array, and negative ids for
 * most pairs. Tables of MessageCase values then run these messages through ReadInt32Dictionary,
 * checking the pairs of accepted ones and the reason given for refused ones.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "collection/nrbf/HashPrimes.h"
#include "collection/nrbf/MessageReader.h"
#include "collection/nrbf/NrbfDictionary.h"
#include "collection/nrbf/NrbfWriter.h"

namespace {

using nrbf::BinaryArrayType;
using nrbf::BinaryType;
using nrbf::Int32Pairs;
using nrbf::MemberInfo;
using nrbf::NrbfWriter;
using nrbf::PrimitiveType;
using Bytes = std::vector<std::uint8_t>;

// The macro must expand to a string literal, because it is joined to the path by literal
// concatenation at compile time.
const std::string fixtureDir = SURPRISE_SOURCE_DIR "/tests/data/collection/nrbf/";

// A file that cannot be opened records a failure and gives an empty vector. EXPECT is used because
// ASSERT returns without a value and so compiles only in void functions.
Bytes ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file) << "cannot open " << path;
    // The empty braces become a default istreambuf_iterator, which is the end-of-stream mark.
    return Bytes(std::istreambuf_iterator<char>(file), {});
}

// Reads a ".pairs" file: one "key:value" line per pair.
Int32Pairs ReadPairsFile(const std::string& path) {
    // Pairs keep the order of their lines, which matters because the tests compare sequences and
    // not sets. For "-7:2" the colon is at index 2, so the key text is "-7" and the value text
    // "2". An empty line would make std::stoi throw.
    std::ifstream file(path);
    EXPECT_TRUE(file) << "cannot open " << path;
    Int32Pairs pairs;
    std::string line;
    while (std::getline(file, line)) {
        const std::size_t colon = line.find(':');
        pairs.emplace_back(std::stoi(line.substr(0, colon)), std::stoi(line.substr(colon + 1)));
    }
    return pairs;
}

// Turns bytes into text so that a mismatch shows both messages in full; gtest cuts long containers
// short when it prints them. Two digits per byte keep positions aligned: 0xE4 gives "e4" and 7
// gives "07", so byte n starts at character 2n.
std::string Hex(const Bytes& bytes) {
    std::ostringstream out;
    for (const std::uint8_t byte : bytes) {
        static const char digits[] = "0123456789abcdef";
        out << digits[byte >> 4] << digits[byte & 15];
    }
    return out.str();
}

// ---- The golden files ----

class NrbfFixtureTest : public testing::TestWithParam<std::string> {
protected:
    // The parameter is a file name without extension. gtest sets it before it constructs the
    // fixture, so GetParam() may be used in these initialisers, and each test gets its own copy of
    // both files.
    Bytes bytes = ReadFile(fixtureDir + GetParam() + ".gd");
    Int32Pairs pairs = ReadPairsFile(fixtureDir + GetParam() + ".pairs");
};

// The comparison includes order: the same pairs in another sequence fail.
TEST_P(NrbfFixtureTest, ReadsExactlyItsPairsInOrder) {
    std::string error;
    const auto read = nrbf::ReadInt32Dictionary(bytes, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, pairs);
}

// Compares whole messages, so object ids, the hash size and the choice of records must match the
// golden file as well as the pairs.
TEST_P(NrbfFixtureTest, WriterReproducesItsBytes) {
    EXPECT_EQ(Hex(nrbf::WriteInt32Dictionary(pairs)), Hex(bytes));
}

TEST_P(NrbfFixtureTest, EveryTruncationFails) {
    // Covers lengths from zero up to one byte short of the file. A golden file must therefore end
    // exactly at its end record: with spare bytes behind it, the longest prefixes would still hold
    // a whole message and would read.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        const std::span<const std::uint8_t> prefix(bytes.data(), length);
        EXPECT_FALSE(nrbf::ReadInt32Dictionary(prefix)) << "prefix of " << length << " bytes";
    }
}

// Many flips land in bytes readers ignore (the version, a number inside an assembly version),
// so some damaged files still read; those must still give a dictionary with distinct keys.
TEST_P(NrbfFixtureTest, FlippedBytesNeverCrashAndNeverYieldDuplicateKeys) {
    // The masks flip the lowest bit, a middle bit, the top bit and then the whole byte. The top
    // bit matters most in string lengths, where it says whether another length byte follows.
    for (const std::uint8_t mask : {0x01, 0x10, 0x80, 0xFF}) {
        for (std::size_t position = 0; position < bytes.size(); ++position) {
            // A fresh copy for each position keeps the damage to one byte at a time.
            Bytes damaged = bytes;
            damaged[position] ^= mask;
            const auto read = nrbf::ReadInt32Dictionary(damaged);
            if (read) {
                std::set<std::int32_t> keys;
                for (const auto& [key, value] : *read) {
                    // insert() reports false in `second` when the key is already in the set.
                    EXPECT_TRUE(keys.insert(key).second)
                        << "duplicate key " << key << " after flipping byte " << position;
                }
            }
        }
    }
}

// Each name needs both a .gd and a .pairs file in the fixture folder, and runs through all the
// NrbfFixtureTest tests.
INSTANTIATE_TEST_SUITE_P(NrbfGoldenFiles, NrbfFixtureTest,
                         testing::Values("empty", "one_to_eight", "insertion_order", "extra_keys"));

// ---- The writer ----

TEST(NrbfWriterTest, RoundTripsCollectionsOfEverySize) {
    // The fixed seed gives the same keys and values in each run, so a failure can be repeated.
    std::mt19937 random(12345);
    // 3 and 4, 7 and 8, and 17 and 18 lie on either side of the steps where the hash size grows;
    // see NrbfHashSizeTest.
    for (const std::size_t size : {0, 1, 2, 3, 4, 7, 8, 9, 17, 18, 100, 1000}) {
        Int32Pairs pairs;
        std::set<std::int32_t> used;
        // Draws until there are enough distinct keys, since the reader refuses a message that
        // repeats one. Values may repeat.
        while (pairs.size() < size) {
            // The generator gives 32-bit unsigned numbers; the cast turns those with the top bit
            // set into negative keys, so both signs are covered.
            const auto key = static_cast<std::int32_t>(random());
            if (used.insert(key).second) {
                pairs.emplace_back(key, static_cast<std::int32_t>(random()));
            }
        }
        // Puts the two extreme keys at the front. The guard is needed because entries 0 and 1 are
        // both written to.
        if (size >= 2) {
            pairs[0].first = std::numeric_limits<std::int32_t>::min();
            pairs[1].first = std::numeric_limits<std::int32_t>::max();
        }
        std::string error;
        const auto read = nrbf::ReadInt32Dictionary(nrbf::WriteInt32Dictionary(pairs), error);
        // ASSERT stops the test here, since the next line must not dereference an empty optional.
        ASSERT_TRUE(read) << "size " << size << ": " << error;
        EXPECT_EQ(*read, pairs) << "size " << size;
    }
}

// A number of entries and the hash size a dictionary filled one add at a time has when it holds
// them.
struct HashSizeCase {
    std::size_t count;
    std::int32_t hashSize;
};

class NrbfHashSizeTest : public testing::TestWithParam<HashSizeCase> {};

// A dictionary filled one add at a time grows 3 -> 7 -> 17 -> 37 ...: the next table prime at
// least twice the old size, which is why the golden files with 8 and 11 entries carry 17.
TEST_P(NrbfHashSizeTest, FollowsDotNetGrowth) {
    EXPECT_EQ(nrbf::DictionaryHashSize(GetParam().count), GetParam().hashSize);
}

// Most cases pair a full table with the entry that overflows it. 38 entries overflow 37, and the
// next table prime from 74 up is 89; 90 entries overflow 89, and from 178 up it is 197. At the far
// end 5999471 still fits, while one more asks for at least 11998942 and gets 11998949. No entries
// give 0 and not the first prime.
INSTANTIATE_TEST_SUITE_P(NrbfCounts, NrbfHashSizeTest,
                         testing::Values(HashSizeCase{0, 0}, HashSizeCase{1, 3}, HashSizeCase{3, 3},
                                         HashSizeCase{4, 7}, HashSizeCase{7, 7},
                                         HashSizeCase{8, 17}, HashSizeCase{11, 17},
                                         HashSizeCase{17, 17}, HashSizeCase{18, 37},
                                         HashSizeCase{38, 89}, HashSizeCase{90, 197},
                                         HashSizeCase{5999471, 5999471},
                                         HashSizeCase{5999472, 11998949}));

// ---- Messages built record by record ----

const std::string int32Argument =
    "[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]";
// The type name of the KeyValuePairs member. The array record itself names its element type,
// without the brackets.
const std::string pairArrayName = std::string(nrbf::Int32PairTypeName()) + "[]";
const std::string coreLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// The order is a contract with the callers: values follow a class record in member order, and
// primitives with a declared type carry no tag. After a record with these members a caller writes
// an integer, an object or reference, an integer, and again an object or reference.
std::vector<MemberInfo> DictionaryMembers() {
    return {MemberInfo::Primitive("Version", PrimitiveType::Int32),
            MemberInfo::SystemClass("Comparer", nrbf::Int32ComparerTypeName()),
            MemberInfo::Primitive("HashSize", PrimitiveType::Int32),
            MemberInfo::SystemClass("KeyValuePairs", pairArrayName)};
}

std::vector<MemberInfo> PairMembers() {
    return {MemberInfo::Primitive("key", PrimitiveType::Int32),
            MemberInfo::Primitive("value", PrimitiveType::Int32)};
}

// The dictionary record as the reference writer lays it out, its pairs in array `pairsId`.
void TypedDictionary(NrbfWriter& w, std::string_view name = nrbf::Int32DictionaryTypeName(),
                     std::int32_t pairsId = 3) {
    w.SystemClassWithMembersAndTypes(1, name, DictionaryMembers());
    // The values in member order: Version 2, a reference to the comparer, HashSize 3 and a
    // reference to the pair array. Both references point forward, so the caller must still write
    // objects 2 and `pairsId`. Version and HashSize stay the same whatever number of pairs
    // follows; ObjectTypedKeyAndValue writes one pair under Version 2 and is still accepted.
    w.Int32(2);
    w.MemberReference(2);
    w.Int32(3);
    w.MemberReference(pairsId);
}

// The class has no members, so this record is the whole object and no values follow it.
void Comparer(NrbfWriter& w, std::int32_t id = 2) {
    w.SystemClassWithMembersAndTypes(id, nrbf::Int32ComparerTypeName(), {});
}

// Writes just the head of the array. The caller must fill exactly `length` places directly
// afterwards, with pairs, references or nulls. The default id 3 is the one TypedDictionary refers
// to.
void PairArray(NrbfWriter& w, std::int32_t length, std::int32_t id = 3) {
    w.BinaryArray(id, BinaryArrayType::Single, {length}, {},
                  MemberInfo::SystemClass({}, nrbf::Int32PairTypeName()));
}

// Writes the class description together with the values. Its id then also serves as the metadata
// id that a later ReusedPair names.
void TypedPair(NrbfWriter& w, std::int32_t id, std::int32_t key, std::int32_t value) {
    w.SystemClassWithMembersAndTypes(id, nrbf::Int32PairTypeName(), PairMembers());
    w.Int32(key);
    w.Int32(value);
}

// Takes names, types and library from the earlier record `metadataId` and writes two bare
// integers. It therefore fits only metadata that declares both members as Int32, and the integers
// land in that record's member order: where "value" comes first, the arguments must be swapped, as
// MembersInAnotherOrder does.
void ReusedPair(NrbfWriter& w, std::int32_t id, std::int32_t metadataId, std::int32_t key,
                std::int32_t value) {
    w.ClassWithId(id, metadataId);
    w.Int32(key);
    w.Int32(value);
}

// The reference layout of {1:3, 2:0} after the header; the starting point of most variations.
void ReferenceBody(NrbfWriter& w) {
    // The ids are 1 for the dictionary, 2 for the comparer, 3 for the array, and -4 and -5 for the
    // pairs. The pairs must follow the array head at once, because they are its elements, and -4
    // must come before -5, which borrows its metadata.
    TypedDictionary(w);
    Comparer(w);
    PairArray(w, 2);
    TypedPair(w, -4, 1, 3);
    ReusedPair(w, -5, -4, 2, 0);
}

// Wraps records in a header and an end record. `rootId` names the object to be read as the
// dictionary, and the default matches TypedDictionary; another id points the reader at a different
// object or at none. `body` runs before this returns, so it may capture locals by reference.
Bytes Message(const std::function<void(NrbfWriter&)>& body, std::int32_t rootId = 1) {
    NrbfWriter w;
    w.Header(rootId);
    body(w);
    w.MessageEnd();
    return w.Take();
}

// Serves both the accepted and the refused suite, each leaving the other's field empty. `build` is
// a function, so the bytes are made when the test runs. A refused case needs a non-empty `error`,
// since searching for an empty string finds a match in any reason.
struct MessageCase {
    std::string name;
    std::function<Bytes()> build;
    Int32Pairs expected;  // for accepted messages
    std::string error;    // for refused ones: a part of the reason given
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of MessageCase.
// Without it a failure would print the raw bytes of the struct.
void PrintTo(const MessageCase& messageCase, std::ostream* out) {
    *out << messageCase.name;
}

// Makes the case name part of the test name, so names must be unique within a suite and hold only
// characters gtest allows there, such as letters and digits.
std::string CaseName(const testing::TestParamInfo<MessageCase>& info) {
    return info.param.name;
}

// The pairs of ReferenceBody, in the order of its array.
const Int32Pairs oneThreeTwoZero = {{1, 3}, {2, 0}};

// Forms other conforming writers may choose for the same dictionary.
std::vector<MessageCase> AcceptedCases() {
    return {
        {"ReferenceLayout", [] { return Message(ReferenceBody); }, oneThreeTwoZero, {}},
        // The reference reader stops at the end record; what follows is not the message.
        {"BytesAfterTheEnd",
         [] {
             Bytes bytes = Message(ReferenceBody);
             // These bytes would not pass as records: 0xFF alone is refused in the
             // UnknownRecordType case.
             bytes.insert(bytes.end(), {0, 0xFF, 11, 7});
             return bytes;
         },
         oneThreeTwoZero,
         {}},
        {"UntypedClassRecords",
         [] {
             return Message([](NrbfWriter& w) {
                 // This record lists member names without types, so each primitive below has to
                 // carry its own type tag. That is why MemberPrimitiveTyped stands where the
                 // reference layout has a bare Int32.
                 w.SystemClassWithMembers(1, nrbf::Int32DictionaryTypeName(),
                                          {"Version", "Comparer", "HashSize", "KeyValuePairs"});
                 w.MemberPrimitiveTyped(2);
                 w.MemberReference(2);
                 w.MemberPrimitiveTyped(3);
                 w.MemberReference(3);
                 w.SystemClassWithMembers(2, nrbf::Int32ComparerTypeName(), {});
                 // An object array declares no element type and has two places. The library record
                 // that follows takes up neither of them; the pairs -4 and -5 fill both.
                 w.ArraySingleObject(3, 2);
                 w.BinaryLibrary(7, coreLibrary);  // right before its first use, inside the array
                 w.ClassWithMembers(-4, nrbf::Int32PairTypeName(), {"key", "value"}, 7);
                 w.MemberPrimitiveTyped(1);
                 w.MemberPrimitiveTyped(3);
                 // Reusing untyped metadata leaves the values untyped too, so they are tagged
                 // again.
                 w.ClassWithId(-5, -4);
                 w.MemberPrimitiveTyped(2);
                 w.MemberPrimitiveTyped(0);
             });
         },
         oneThreeTwoZero,
         {}},
        {"ClassesWithLibraries",
         [] {
             return Message([](NrbfWriter& w) {
                 // The library must be declared before a class record names its id. The case
                 // expects this library to be accepted for the dictionary, while
                 // DictionaryOfAnotherLibrary is refused for its library alone.
                 w.BinaryLibrary(2000, "System.Private.CoreLib");
                 w.ClassWithMembersAndTypes(1, nrbf::Int32DictionaryTypeName(), DictionaryMembers(),
                                            2000);
                 w.Int32(2);
                 w.MemberReference(2);
                 w.Int32(3);
                 w.MemberReference(3);
                 Comparer(w);
                 PairArray(w, 2);
                 w.ClassWithMembersAndTypes(-4, nrbf::Int32PairTypeName(), PairMembers(), 2000);
                 w.Int32(1);
                 w.Int32(3);
                 ReusedPair(w, -5, -4, 2, 0);
             });
         },
         oneThreeTwoZero,
         {}},
        {"ForwardAndBackwardReferences",
         [] {
             // The first pair comes before the array, the second after it, the root last.
             return Message([](NrbfWriter& w) {
                 // Written outside any array, so the pair is a top-level object that the array can
                 // only refer to.
                 TypedPair(w, 10, 1, 3);
                 w.ArraySingleObject(3, 2);
                 w.MemberReference(10);
                 // Object 11 does not exist yet at this point; it is the next record. The reader
                 // has to keep the reference open until later.
                 w.MemberReference(11);
                 ReusedPair(w, 11, 10, 2, 0);
                 Comparer(w);
                 // With the root last, both of its references point back to objects already read.
                 TypedDictionary(w);
             });
         },
         oneThreeTwoZero,
         {}},
        {"EveryPairWithFullMetadata",
         [] {
             return Message([](NrbfWriter& w) {
                 TypedDictionary(w);
                 Comparer(w);
                 PairArray(w, 2);
                 TypedPair(w, -4, 1, 3);
                 TypedPair(w, -5, 2, 0);
             });
         },
         oneThreeTwoZero,
         {}},
        {"ArrayWithLowerBound",
         [] {
             return Message([](NrbfWriter& w) {
                 TypedDictionary(w);
                 Comparer(w);
                 // A single dimension of length 2 whose indexes start at 5, so the pairs sit at 5
                 // and 6. The lower bound must not change the pairs or their order.
                 w.BinaryArray(3, BinaryArrayType::SingleOffset, {2}, {5},
                               MemberInfo::SystemClass({}, nrbf::Int32PairTypeName()));
                 TypedPair(w, -4, 1, 3);
                 ReusedPair(w, -5, -4, 2, 0);
             });
         },
         oneThreeTwoZero,
         {}},
        {"NullKeyValuePairs",
         [] {
             return Message([](NrbfWriter& w) {
                 // An empty dictionary may have no pair array at all. The read must succeed with
                 // no pairs, which differs from the empty optional that stands for a refusal.
                 w.SystemClassWithMembersAndTypes(1, nrbf::Int32DictionaryTypeName(),
                                                  DictionaryMembers());
                 w.Int32(0);
                 w.ObjectNull();
                 w.Int32(0);
                 w.ObjectNull();
             });
         },
         {},
         {}},
        {"OtherSpellingsOfTheTypeNames",
         [] {
             return Message([](NrbfWriter& w) {
                 // This spelling leaves out the assembly names and the inner brackets around each
                 // argument.
                 TypedDictionary(
                     w, "System.Collections.Generic.Dictionary`2[System.Int32,System.Int32]");
                 Comparer(w);
                 PairArray(w, 2);
                 // Here the two arguments name different assemblies, and neither is mscorlib. Type
                 // names must be matched by their types and not as whole strings.
                 w.SystemClassWithMembersAndTypes(
                     -4,
                     "System.Collections.Generic.KeyValuePair`2[[System.Int32, "
                     "System.Private.CoreLib, Version=8.0.0.0],[System.Int32, netstandard]]",
                     PairMembers());
                 w.Int32(1);
                 w.Int32(3);
                 ReusedPair(w, -5, -4, 2, 0);
             });
         },
         oneThreeTwoZero,
         {}},
        {"MembersInAnotherOrder",
         [] {
             return Message([](NrbfWriter& w) {
                 // Members must be found by name: the array comes before the hash size, and
                 // Version and Comparer are absent.
                 w.SystemClassWithMembersAndTypes(
                     1, nrbf::Int32DictionaryTypeName(),
                     {MemberInfo::SystemClass("KeyValuePairs", pairArrayName),
                      MemberInfo::Primitive("HashSize", PrimitiveType::Int32)});
                 w.MemberReference(3);
                 w.Int32(3);
                 PairArray(w, 2);
                 w.SystemClassWithMembersAndTypes(
                     -4, nrbf::Int32PairTypeName(),
                     {MemberInfo::Primitive("value", PrimitiveType::Int32),
                      MemberInfo::Primitive("key", PrimitiveType::Int32)});
                 // Value first, then key: 3 and 1 make the pair {1, 3}.
                 w.Int32(3);
                 w.Int32(1);
                 // The helper writes its last two arguments in turn, so 0 goes to "value" and 2 to
                 // "key", which makes {2, 0}.
                 ReusedPair(w, -5, -4, 0, 2);
             });
         },
         oneThreeTwoZero,
         {}},
        {"ObjectTypedKeyAndValue",
         [] {
             return Message([](NrbfWriter& w) {
                 TypedDictionary(w);
                 Comparer(w);
                 PairArray(w, 1);
                 // Members declared as Object can hold any record, so the integers come as tagged
                 // primitives. They must still be taken as Int32 values.
                 w.SystemClassWithMembersAndTypes(-4, nrbf::Int32PairTypeName(),
                                                  {MemberInfo::Of("key", BinaryType::Object),
                                                   MemberInfo::Of("value", BinaryType::Object)});
                 w.MemberPrimitiveTyped(-7);
                 w.MemberPrimitiveTyped(2);
             });
         },
         {{-7, 2}},
         {}},
        {"UnrelatedObjectsOfEveryShape",
         [] {
             // A comparer carrying one member of each kind the reader must step over.
             return Message([](NrbfWriter& w) {
                 TypedDictionary(w);
                 w.SystemClassWithMembersAndTypes(
                     2, "Some.Comparer",
                     {MemberInfo::Primitive("b", PrimitiveType::Boolean),
                      MemberInfo::Primitive("c", PrimitiveType::Char),
                      MemberInfo::Primitive("m", PrimitiveType::Decimal),
                      MemberInfo::Primitive("d", PrimitiveType::Double),
                      MemberInfo::Primitive("t", PrimitiveType::DateTime),
                      MemberInfo::Primitive("s", PrimitiveType::Int16),
                      MemberInfo::Of("name", BinaryType::String),
                      MemberInfo::Of("nulls", BinaryType::ObjectArray),
                      MemberInfo::Of("names", BinaryType::StringArray),
                      MemberInfo{"bytes", BinaryType::PrimitiveArray, PrimitiveType::Byte, {}, 0},
                      MemberInfo::Of("grid", BinaryType::Object),
                      MemberInfo::Class("other", "Other.Type", 9)});
                 // The values follow in the order of the member list, starting with the Boolean. A
                 // reader that misjudges the size of any one of them reads the pair array from the
                 // wrong place.
                 w.Byte(1);
                 w.Byte(0xE4);  // a three-byte character
                 w.Byte(0xB8);
                 w.Byte(0xAD);
                 // A Decimal is stored as text with a length prefix, not as a fixed number of
                 // bytes.
                 w.String("12.5");
                 // Four zero integers make 16 bytes: eight for the Double and eight for the
                 // DateTime.
                 w.Int32(0);
                 w.Int32(0);
                 w.Int32(0);
                 w.Int32(0);
                 // The two bytes of the Int16.
                 w.Byte(7);
                 w.Byte(0);
                 w.BinaryObjectString(20, "text");
                 // The 600 places are filled by 300 nulls, 255 nulls, one null, one reference and
                 // 43 nulls. Both forms of null run must count towards the length, or the next
                 // member would be taken for an element.
                 w.ArraySingleObject(21, 600);
                 w.ObjectNullMultiple(300);
                 w.ObjectNullMultiple256(255);
                 w.ObjectNull();
                 w.MemberReference(20);
                 w.ObjectNullMultiple256(43);
                 w.ArraySingleString(22, 2);
                 w.BinaryObjectString(23, "a");
                 w.ObjectNull();
                 // Primitive elements follow as bare bytes, without a record for each.
                 w.ArraySinglePrimitive(24, 3, PrimitiveType::Byte);
                 w.Byte(1);
                 w.Byte(2);
                 w.Byte(3);
                 // Two by two elements of two bytes each make the eight zero bytes below: the
                 // reader must multiply the lengths of the dimensions.
                 w.BinaryArray(25, BinaryArrayType::Rectangular, {2, 2}, {},
                               MemberInfo::Primitive({}, PrimitiveType::Int16));
                 for (int i = 0; i < 8; ++i) {
                     w.Byte(0);
                 }
                 // The null for "other". Its declared type names library 9, which this message
                 // never declares; the case expects that to pass for a member's type, whereas a
                 // class record with an undeclared library is refused in UnknownLibrary.
                 w.ObjectNull();
                 PairArray(w, 2);
                 TypedPair(w, -4, 1, 3);
                 ReusedPair(w, -5, -4, 2, 0);
             });
         },
         oneThreeTwoZero,
         {}},
    };
}

class NrbfAcceptedMessageTest : public testing::TestWithParam<MessageCase> {};

TEST_P(NrbfAcceptedMessageTest, ReadsThePairs) {
    std::string error;
    // The temporary message lives until the end of this statement, long enough for the reader to
    // go through it.
    const auto read = nrbf::ReadInt32Dictionary(GetParam().build(), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(NrbfConformingForms, NrbfAcceptedMessageTest,
                         testing::ValuesIn(AcceptedCases()), CaseName);

// A well-formed dictionary from strings to ints. It has the same four member names as the accepted
// form, so the refusal must come from the root's type name and not from a missing member or from
// the text key "1".
Bytes StringIntDictionary() {
    const std::string stringArgument =
        "[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
        "PublicKeyToken=b77a5c561934e089]";
    const std::string pairName =
        "System.Collections.Generic.KeyValuePair`2[" + stringArgument + "," + int32Argument + "]";
    return Message([&](NrbfWriter& w) {
        w.SystemClassWithMembersAndTypes(
            1,
            "System.Collections.Generic.Dictionary`2[" + stringArgument + "," + int32Argument + "]",
            {MemberInfo::Primitive("Version", PrimitiveType::Int32),
             MemberInfo::SystemClass(
                 "Comparer",
                 "System.Collections.Generic.GenericEqualityComparer`1[" + stringArgument + "]"),
             MemberInfo::Primitive("HashSize", PrimitiveType::Int32),
             MemberInfo::SystemClass("KeyValuePairs", pairName + "[]")});
        w.Int32(1);
        w.MemberReference(2);
        w.Int32(3);
        w.MemberReference(3);
        w.SystemClassWithMembersAndTypes(
            2, "System.Collections.Generic.GenericEqualityComparer`1[" + stringArgument + "]", {});
        w.BinaryArray(3, BinaryArrayType::Single, {1}, {}, MemberInfo::SystemClass({}, pairName));
        w.SystemClassWithMembersAndTypes(-4, pairName,
                                         {MemberInfo::Of("key", BinaryType::String),
                                          MemberInfo::Primitive("value", PrimitiveType::Int32)});
        w.BinaryObjectString(5, "1");
        w.Int32(3);
    });
}

// A well-formed list holding 1 and 3. `_items` has four places of which `_size` counts two, so the
// trailing zeros are spare room and not elements.
Bytes Int32List() {
    return Message([](NrbfWriter& w) {
        w.SystemClassWithMembersAndTypes(
            1, "System.Collections.Generic.List`1[" + int32Argument + "]",
            {MemberInfo{"_items", BinaryType::PrimitiveArray, PrimitiveType::Int32, {}, 0},
             MemberInfo::Primitive("_size", PrimitiveType::Int32),
             MemberInfo::Primitive("_version", PrimitiveType::Int32)});
        w.MemberReference(2);
        w.Int32(2);
        w.Int32(2);
        w.ArraySinglePrimitive(2, 4, PrimitiveType::Int32);
        for (const std::int32_t item : {1, 3, 0, 0}) {
            w.Int32(item);
        }
    });
}

// The reference dictionary whose comparer holds a chain of `depth` objects, each written inside
// the one before.
Bytes DeeplyNested(int depth) {
    return Message([depth](NrbfWriter& w) {
        TypedDictionary(w);
        // Object 2 is the comparer and also the metadata for the chain: each further object has
        // the single member "inner", which holds the next one.
        w.SystemClassWithMembers(2, "Nested.Comparer", {"inner"});
        for (int i = 0; i < depth; ++i) {
            // For a depth of 3 this opens objects 100, 101 and 102, each as the "inner" value of
            // the one before. The ids start at 100 to keep clear of 1, 2 and 3.
            w.ClassWithId(100 + i, 2);
        }
        // One null is enough to close the chain: it fills the innermost "inner", and with that
        // each enclosing object is complete.
        w.ObjectNull();
        PairArray(w, 2);
        TypedPair(w, -4, 1, 3);
        ReusedPair(w, -5, -4, 2, 0);
    });
}

// The reference message with the given bytes in place of the last ones before the message end.
Bytes ReferenceWithTail(const Bytes& tail) {
    Bytes bytes = Message(ReferenceBody);
    // The end record is a single byte, so removing one byte leaves the message open. A tail that
    // should end properly must bring its own end record, and an empty tail leaves the message
    // without one.
    bytes.pop_back();
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return bytes;
}

// Damaged, hostile and unexpected messages, each with a part of the reason for refusing it.
std::vector<MessageCase> RefusedCases() {
    return {
        {"EmptyInput", [] { return Bytes{}; }, {}, "ends early"},
        {"HeaderOnly",
         [] {
             // Built directly, because Message() would add the end record.
             NrbfWriter w;
             w.Header(1);
             return w.Take();
         },
         {},
         "ends early"},
        {"NoMessageEnd", [] { return ReferenceWithTail({}); }, {}, "ends early"},
        {"OtherFormatVersion",
         [] {
             Bytes bytes = Message(ReferenceBody);
             // The header is one record byte followed by four-byte fields: root id at offset 1,
             // header id at 5, major version at 9 and minor version at 13, low byte first. This
             // changes 1.0 to 1.1.
             bytes[13] = 1;  // minor version
             return bytes;
         },
         {},
         "version"},
        {"NotAHeader", [] { return Bytes{11}; }, {}, "header"},
        {"StringIntDictionaryRoot", StringIntDictionary, {}, "not a Dictionary<int, int>"},
        {"ListRoot", Int32List, {}, "not a Dictionary<int, int>"},
        {"DictionaryOfAnotherLibrary",
         [] {
             return Message([](NrbfWriter& w) {
                 // The class name and members are those of the accepted form, so the library is
                 // the one thing that can cause the refusal.
                 w.BinaryLibrary(5, "Evil.Collections, Version=1.0.0.0");
                 w.ClassWithMembersAndTypes(1, nrbf::Int32DictionaryTypeName(), DictionaryMembers(),
                                            5);
                 w.Int32(0);
                 w.ObjectNull();
                 w.Int32(0);
                 w.ObjectNull();
             });
         },
         {},
         "not a Dictionary<int, int>"},
        {"ArrayTypeNameForTheRoot",
         [] {
             return Message([](NrbfWriter& w) {
                 // The expected name with brackets added, so matching just the beginning of the
                 // name is not enough.
                 TypedDictionary(w, std::string(nrbf::Int32DictionaryTypeName()) + "[]");
                 Comparer(w);
                 PairArray(w, 0);
             });
         },
         {},
         "not a Dictionary<int, int>"},
        {"RootIdNamesNoObject", [] { return Message(ReferenceBody, 9); }, {}, "missing object"},
        {"RootIsAnArray", [] { return Message(ReferenceBody, 3); }, {}, "not a Dictionary"},
        {"DuplicateObjectId",
         [] {
             return Message([](NrbfWriter& w) {
                 ReferenceBody(w);
                 // Strings share one id space with classes and arrays, and 2 already belongs to
                 // the comparer.
                 w.BinaryObjectString(2, "again");
             });
         },
         {},
         "duplicate object id"},
        {"PairIdReusedInsideTheArray",
         [] {
             return Message([](NrbfWriter& w) {
                 TypedDictionary(w);
                 Comparer(w);
                 PairArray(w, 2);
                 TypedPair(w, -4, 1, 3);
                 // Naming -4 as the metadata is allowed; using it again as the new object's own id
                 // is not.
                 ReusedPair(w, -4, -4, 2, 0);
             });
         },
         {},
         "duplicate object id"},
        {"DuplicateLibraryId",
         [] {
             return Message([](NrbfWriter& w) {
                 w.BinaryLibrary(5, coreLibrary);
                 // The repeat is refused even though both records give the same name.
                 w.BinaryLibrary(5, coreLibrary);
                 ReferenceBody(w);
             });
         },
         {},
         "duplicate library id"},
        {"UnresolvedPairsReference",
         [] {
             return Message([](NrbfWriter& w) {
                 TypedDictionary(w, nrbf::Int32DictionaryTypeName(), 99);
                 Comparer(w);
             });
         },
         {},
         "unresolved reference"},
        {"UnresolvedReferenceInAnIgnoredMember",
         [] {
             return Message([](NrbfWriter& w) {
                 w.SystemClassWithMembersAndTypes(1, nrbf::Int32DictionaryTypeName(),
                                                  DictionaryMembers());
                 w.Int32(0);
                 // The comparer is not needed to get the pairs, and the pair array is null here,
                 // yet a reference to a missing object must still fail the message.
                 w.MemberReference(99);
                 w.Int32(0);
                 w.ObjectNull();
             });
         },
         {},
         "unresolved reference"},
        {"CycleThroughTheComparer",
         [] {
             return Message([](NrbfWriter& w) {
                 TypedDictionary(w);
                 w.SystemClassWithMembers(2, "Some.Comparer", {"owner"});
                 // Closes the loop 1, 2, 1: the dictionary refers to the comparer and the comparer
                 // back to the dictionary. The reader must detect this even though the comparer
                 // holds no pairs.
                 w.MemberReference(1);
                 PairArray(w, 0);
             });
         },
         {},
         "reference cycle"},
        {"ArrayHoldingItself",
         [] {
             return Message([](NrbfWriter& w) {
                 TypedDictionary(w);
                 Comparer(w);
                 w.ArraySingleObject(3, 1);
                 // The only element of array 3 is array 3, the shortest possible loop.
                 w.MemberReference(3);
             });
         },
         {},
         "reference cycle"},
        {"NullPair",
         [] {
             return Message([](NrbfWriter& w) {
                 TypedDictionary(w);
                 Comparer(w);
                 PairArray(w, 2);
                 TypedPair(w, -4, 1, 3);
                 w.ObjectNull();
             });
         },
         {},
         "null pair"},
        {"RunOfNullPairs",
         [] {
             return Message([](NrbfWriter& w) {
                 TypedDictionary(w);
                 Comparer(w);
                 PairArray(w, 3);
                 // A run of two and one real pair fill the three places exactly, so the length is
                 // right and the null places are the reason for the refusal.
                 w.ObjectNullMultiple256(2);
                 TypedPair(w, -4, 1, 3);
             });
         },
         {},
         "null pair"},
        {"NullRunLongerThanTheArray",
         [] {
             return Message([](NrbfWriter& w) {
                 TypedDictionary(w);
                 Comparer(w);
                 PairArray(w, 2);
                 // Three nulls for two places: a run must not reach past the end of its array.
                 w.ObjectNullMultiple(3);
             });
         },
         {},
         "null run longer"},
        {"NullRunAsAMember",
         [] {
             return Message([](NrbfWriter& w) {
                 w.SystemClassWithMembersAndTypes(1, nrbf::Int32DictionaryTypeName(),
                                                  DictionaryMembers());
                 w.Int32(0);
                 // A run is refused as a member value even when it stands for a single null;
                 // ObjectNull is the form for that.
                 w.ObjectNullMultiple256(1);
                 w.Int32(0);
                 w.ObjectNull();
             });
         },
         {},
         "null run outside an array"},
        {"Int64Key",
         [] {
             return Message([](NrbfWriter& w) {
                 TypedDictionary(w);
                 Comparer(w);
                 PairArray(w, 1);
                 w.SystemClassWithMembersAndTypes(
                     -4, nrbf::Int32PairTypeName(),
                     {MemberInfo::Primitive("key", PrimitiveType::Int64),
                      MemberInfo::Primitive("value", PrimitiveType::Int32)});
                 // The Int64 key takes eight bytes, written as a low half of 1 and a high half of
                 // 0. The number would fit an Int32, but the declared type decides.
                 w.Int32(1);
                 w.Int32(0);
                 w.Int32(3);
             });
         },
         {},
         "not an Int32"},
        {"StringValue",
         [] {
             return Message([](NrbfWriter& w) {
                 TypedDictionary(w);
                 Comparer(w);
                 PairArray(w, 1);
                 w.SystemClassWithMembers(-4, nrbf::Int32PairTypeName(), {"key", "value"});
                 w.MemberPrimitiveTyped(1);
                 // The text "3" must not be converted to a number.
                 w.BinaryObjectString(7, "3");
             });
         },
         {},
         "not an Int32"},
        {"PairWithoutValue",
         [] {
             return Message([](NrbfWriter& w) {
                 TypedDictionary(w);
                 Comparer(w);
                 PairArray(w, 1);
                 w.SystemClassWithMembersAndTypes(
                     -4, nrbf::Int32PairTypeName(),
                     {MemberInfo::Primitive("key", PrimitiveType::Int32)});
                 w.Int32(1);
             });
         },
         {},
         "lacks its key or value"},
        {"PairOfAnotherType",
         [] {
             return Message([](NrbfWriter& w) {
                 TypedDictionary(w);
                 Comparer(w);
                 PairArray(w, 1);
                 // The name says two type arguments but lists one, while the members are those of
                 // a proper pair. The type name alone must cause the refusal.
                 w.SystemClassWithMembersAndTypes(
                     -4, "System.Collections.Generic.KeyValuePair`2[" + int32Argument + "]",
                     PairMembers());
                 w.Int32(1);
                 w.Int32(3);
             });
         },
         {},
         "not a KeyValuePair<int, int>"},
        {"IntegerInThePairArray",
         [] {
             return Message([](NrbfWriter& w) {
                 TypedDictionary(w);
                 Comparer(w);
                 w.ArraySingleObject(3, 1);
                 w.MemberPrimitiveTyped(1);
             });
         },
         {},
         "pair is not an object"},
        {"DuplicateKeys",
         [] {
             return Message([](NrbfWriter& w) {
                 TypedDictionary(w);
                 Comparer(w);
                 PairArray(w, 3);
                 TypedPair(w, -4, 1, 3);
                 ReusedPair(w, -5, -4, 2, 0);
                 // Repeats key 1 with another value. The message is refused as a whole; neither 3
                 // nor 4 wins.
                 ReusedPair(w, -6, -4, 1, 4);
             });
         },
         {},
         "duplicate key"},
        {"SamePairTwice",
         [] {
             return Message([](NrbfWriter& w) {
                 TypedDictionary(w);
                 Comparer(w);
                 w.ArraySingleObject(3, 2);
                 TypedPair(w, 10, 1, 3);
                 // Referring to an object twice is allowed in itself, so no duplicate id is
                 // reported. The pair is refused because key 1 then appears twice.
                 w.MemberReference(10);
             });
         },
         {},
         "duplicate key"},
        {"KeyValuePairsIsANumber",
         [] {
             return Message([](NrbfWriter& w) {
                 w.SystemClassWithMembers(1, nrbf::Int32DictionaryTypeName(), {"KeyValuePairs"});
                 w.MemberPrimitiveTyped(3);
             });
         },
         {},
         "not an array"},
        {"KeyValuePairsIsAPrimitiveArray",
         [] {
             return Message([](NrbfWriter& w) {
                 w.SystemClassWithMembers(1, nrbf::Int32DictionaryTypeName(), {"KeyValuePairs"});
                 w.MemberReference(3);
                 // The array exists and has one dimension, but its elements are bare integers and
                 // not objects, so 1 and 3 must not be taken for a pair.
                 w.ArraySinglePrimitive(3, 2, PrimitiveType::Int32);
                 w.Int32(1);
                 w.Int32(3);
             });
         },
         {},
         "one-dimensional array of pairs"},
        {"KeyValuePairsIsTwoDimensional",
         [] {
             return Message([](NrbfWriter& w) {
                 TypedDictionary(w);
                 Comparer(w);
                 // One by one gives a single element, as many as a plain array of length 1, so it
                 // is the number of dimensions that is refused.
                 w.BinaryArray(3, BinaryArrayType::Rectangular, {1, 1}, {},
                               MemberInfo::SystemClass({}, nrbf::Int32PairTypeName()));
                 TypedPair(w, -4, 1, 3);
             });
         },
         {},
         "one-dimensional array of pairs"},
        {"KeyValuePairsNamedTwice",
         [] {
             return Message([](NrbfWriter& w) {
                 w.SystemClassWithMembers(1, nrbf::Int32DictionaryTypeName(),
                                          {"KeyValuePairs", "KeyValuePairs"});
                 w.ObjectNull();
                 w.ObjectNull();
             });
         },
         {},
         "member named twice"},
        {"UnknownLibrary",
         [] {
             return Message([](NrbfWriter& w) {
                 // No record declares library 5. The message needs no member values, because the
                 // reader should stop at the class record.
                 w.ClassWithMembersAndTypes(1, nrbf::Int32DictionaryTypeName(), DictionaryMembers(),
                                            5);
             });
         },
         {},
         "unknown library"},
        {"UnknownClassMetadata",
         [] {
             return Message([](NrbfWriter& w) {
                 TypedDictionary(w);
                 Comparer(w);
                 PairArray(w, 1);
                 // No record with id -4 comes before this one, so there is no member list to read
                 // the two integers by.
                 ReusedPair(w, -5, -4, 2, 0);
             });
         },
         {},
         "metadata id names no earlier class"},
        {"MethodCallRecord", [] { return ReferenceWithTail({21}); }, {}, "unexpected record"},
        {"UnknownRecordType", [] { return ReferenceWithTail({0xFF}); }, {}, "unexpected record"},
        {"ReferenceAtTopLevel",
         [] {
             // Byte 9 starts a member reference, the next four name object 1, and 11 is the end
             // record. The object exists, so the reference is refused for its place outside any
             // class or array.
             return ReferenceWithTail({9, 1, 0, 0, 0, 11});
         },
         {},
         "unexpected record"},
        {"UnknownMemberType",
         [] {
             return Message([](NrbfWriter& w) {
                 w.SystemClassWithMembersAndTypes(
                     1, nrbf::Int32DictionaryTypeName(),
                     {MemberInfo::Of("KeyValuePairs", static_cast<BinaryType>(8))});
             });
         },
         {},
         "unknown member type"},
        {"NullAsAPrimitiveType",
         [] {
             return Message([](NrbfWriter& w) {
                 w.SystemClassWithMembersAndTypes(
                     1, nrbf::Int32DictionaryTypeName(),
                     {MemberInfo::Primitive("Version", PrimitiveType::Null)});
             });
         },
         {},
         "bad primitive type"},
        {"BadCharacter",
         [] {
             return Message([](NrbfWriter& w) {
                 w.SystemClassWithMembersAndTypes(
                     1, nrbf::Int32DictionaryTypeName(),
                     {MemberInfo::Primitive("c", PrimitiveType::Char)});
                 // 0x80 is a UTF-8 continuation byte and cannot begin a character.
                 w.Byte(0x80);
             });
         },
         {},
         "bad character"},
        {"HugeStringLength",
         [] {
             // Class name length 2^31 - 1, in its five-byte encoding, with nothing after it.
             return Bytes{0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1,    0,    0,    0,   0,
                          0, 0, 0, 4, 1, 0,    0,    0,    0xFF, 0xFF, 0xFF, 0xFF, 0x07};
         },
         {},
         "ends early"},
        {"StringLengthBeyond31Bits",
         [] {
             // The same as the message above except for the last length byte. Each byte gives
             // seven bits, so the fifth begins at bit 28: 0x07 fills bits 28 to 30 and makes 2^31
             // - 1, while 0x7F also sets bits above those.
             return Bytes{0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1,    0,    0,    0,   0,
                          0, 0, 0, 4, 1, 0,    0,    0,    0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
         },
         {},
         "string length out of range"},
        {"HugeMemberCount",
         [] {
             NrbfWriter w;
             w.Header(1);
             // Written field by field, because the count must disagree with the names that follow.
             // It claims 2^31 - 1 members and gives one, so the reader should run out of input and
             // not trust the count.
             w.Record(nrbf::RecordType::SystemClassWithMembers);
             w.Int32(1);
             w.String("X");
             w.Int32(std::numeric_limits<std::int32_t>::max());
             w.String("a");
             return w.Take();
         },
         {},
         "ends early"},
        {"NegativeMemberCount",
         [] {
             NrbfWriter w;
             w.Header(1);
             w.Record(nrbf::RecordType::SystemClassWithMembers);
             w.Int32(1);
             w.String("X");
             // The count is signed in the format; read as unsigned, -1 would become a huge number.
             w.Int32(-1);
             w.MessageEnd();
             return w.Take();
         },
         {},
         "negative count"},
        {"HugePrimitiveArray",
         [] {
             // The inner function runs at once and builds only the tail: it writes no header,
             // since the reference message has one already, but it does write the end record.
             return ReferenceWithTail([] {
                 NrbfWriter w;
                 w.ArraySinglePrimitive(50, std::numeric_limits<std::int32_t>::max(),
                                        PrimitiveType::Int64);
                 // Four bytes and the end record stand where 2^31 - 1 elements of eight bytes are
                 // claimed.
                 w.Int32(0);
                 w.MessageEnd();
                 return w.Take();
             }());
         },
         {},
         "ends early"},
        {"HugeObjectArrayOfNothing",
         [] {
             return ReferenceWithTail([] {
                 NrbfWriter w;
                 w.ArraySingleObject(50, std::numeric_limits<std::int32_t>::max());
                 // A thousand nulls cover only a small part of the claimed places, so the end
                 // record arrives where an element is due. That makes the reason an unexpected
                 // record and not an early end.
                 w.ObjectNullMultiple(1000);
                 w.MessageEnd();
                 return w.Take();
             }());
         },
         {},
         "unexpected record"},
        {"NegativeArrayLength",
         [] {
             return ReferenceWithTail([] {
                 NrbfWriter w;
                 w.ArraySingleObject(50, -1);
                 w.MessageEnd();
                 return w.Take();
             }());
         },
         {},
         "negative array length"},
        {"ArrayLengthsOverflow",
         [] {
             return ReferenceWithTail([] {
                 NrbfWriter w;
                 // 0x10000 times 0x10000 is 2^32, which wraps to 0 in 32 bits. With such a product
                 // the array would look empty and the end record after it would fit, so the
                 // overflow itself must be noticed.
                 w.BinaryArray(50, BinaryArrayType::Rectangular, {0x10000, 0x10000}, {},
                               MemberInfo::Of({}, BinaryType::Object));
                 w.MessageEnd();
                 return w.Take();
             }());
         },
         {},
         "array too large"},
        {"HugeArrayRank",
         [] {
             return ReferenceWithTail([] {
                 NrbfWriter w;
                 // Written by hand to claim 2^31 - 1 dimensions without giving any lengths. The
                 // rank must be refused before the lengths are read.
                 w.Record(nrbf::RecordType::BinaryArray);
                 w.Int32(50);
                 w.Byte(static_cast<std::uint8_t>(BinaryArrayType::Rectangular));
                 w.Int32(std::numeric_limits<std::int32_t>::max());
                 w.MessageEnd();
                 return w.Take();
             }());
         },
         {},
         "bad array rank"},
        {"HugeNullRunCount",
         [] {
             return Message([](NrbfWriter& w) {
                 TypedDictionary(w);
                 Comparer(w);
                 PairArray(w, 1);
                 // The count is the lowest Int32, a negative number, so a check that a run fits
                 // its array does not catch it unless the sign is looked at too.
                 w.ObjectNullMultiple(std::numeric_limits<std::int32_t>::min());
             });
         },
         {},
         "bad null run length"},
        {"NestedTooDeeply", [] { return DeeplyNested(10000); }, {}, "nested too deeply"},
    };
}

class NrbfRefusedMessageTest : public testing::TestWithParam<MessageCase> {};

TEST_P(NrbfRefusedMessageTest, FailsForTheRightReason) {
    std::string error;
    EXPECT_FALSE(nrbf::ReadInt32Dictionary(GetParam().build(), error));
    // Looks for a part of the reason, so the full wording may change as long as that part stays.
    // This check keeps a message that is refused for some other fault from passing.
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << "reason given: " << error;
}

INSTANTIATE_TEST_SUITE_P(NrbfDamagedOrUnexpected, NrbfRefusedMessageTest,
                         testing::ValuesIn(RefusedCases()), CaseName);

// The nesting limit stops hostile depth only: one level less is still read.
TEST(NrbfReaderTest, NestingLimitStopsOnlyDeeperMessages) {
    std::string error;
    // Both sides of the limit are derived from maxNesting, so they follow if it changes, while the
    // fixed depth of 10000 in NestedTooDeeply has to stay above it. The chain hangs from the
    // comparer, so at the limit the pairs must still come out complete.
    const auto atLimit =
        nrbf::ReadInt32Dictionary(DeeplyNested(nrbf::MessageReader::maxNesting), error);
    ASSERT_TRUE(atLimit) << error;
    EXPECT_EQ(*atLimit, oneThreeTwoZero);
    EXPECT_FALSE(nrbf::ReadInt32Dictionary(DeeplyNested(nrbf::MessageReader::maxNesting + 1)));
}

}  // namespace
