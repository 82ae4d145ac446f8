// Writes the fuzzer's seed messages: the writer's own output for a few collections, and a few
// other record forms a conforming writer may use, so the fuzzer starts from every record type.
#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "collection/nrbf/NrbfDictionary.h"
#include "collection/nrbf/NrbfWriter.h"

namespace {

using nrbf::BinaryArrayType;
using nrbf::BinaryType;
using nrbf::MemberInfo;
using nrbf::NrbfWriter;
using nrbf::PrimitiveType;

// The folder must exist already, since ofstream creates files but no directories. A file of the
// same name is replaced, and binary mode keeps a 0x0A byte from being turned into a longer line
// ending on platforms that translate text.
void Save(const std::string& folder, const std::string& name,
          const std::vector<std::uint8_t>& bytes) {
    std::ofstream file(folder + "/" + name, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// With both types declared in the class record, a pair's key and value follow as bare Int32 values
// with no record around each.
std::vector<MemberInfo> PairMembers() {
    return {MemberInfo::Primitive("key", PrimitiveType::Int32),
            MemberInfo::Primitive("value", PrimitiveType::Int32)};
}

// Untyped records, a library, an object array, boxed values and a forward reference.
std::vector<std::uint8_t> UntypedForms() {
    NrbfWriter w;
    w.Header(1);
    // This class record names its members but not their types, so each of the four values that
    // follow has to be a whole record that tells its own kind.
    w.SystemClassWithMembers(1, nrbf::Int32DictionaryTypeName(),
                             {"Version", "Comparer", "HashSize", "KeyValuePairs"});
    w.MemberPrimitiveTyped(2);
    // Object 2 is the comparer, written last, just before the end of the message.
    w.MemberReference(2);
    w.MemberPrimitiveTyped(3);
    w.MemberReference(3);
    w.ArraySingleObject(3, 2);
    // The library has to be introduced before the class record that refers to it by id 7.
    w.BinaryLibrary(7,
                    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089");
    w.ClassWithMembers(-4, nrbf::Int32PairTypeName(), {"key", "value"}, 7);
    w.MemberPrimitiveTyped(1);
    w.MemberPrimitiveTyped(3);
    // The array's second element is only a reference; object 10 follows once the array is
    // complete. It takes its member names from class -4, so it carries just its values, key 2 and
    // value 0.
    w.MemberReference(10);
    w.ClassWithId(10, -4);
    w.MemberPrimitiveTyped(2);
    w.MemberPrimitiveTyped(0);
    w.SystemClassWithMembers(2, nrbf::Int32ComparerTypeName(), {});
    w.MessageEnd();
    return w.Take();
}

// A lower-bounded pair array and a comparer holding strings, null runs and primitive arrays.
std::vector<std::uint8_t> MixedForms() {
    NrbfWriter w;
    w.Header(1);
    w.SystemClassWithMembersAndTypes(1, nrbf::Int32DictionaryTypeName(),
                                     {MemberInfo::Primitive("Version", PrimitiveType::Int32),
                                      MemberInfo::Of("Comparer", BinaryType::Object),
                                      MemberInfo::Primitive("HashSize", PrimitiveType::Int32),
                                      MemberInfo::Of("KeyValuePairs", BinaryType::Object)});
    // Members declared as Int32 are bare values: Version is 1 here, and HashSize is the 3 written
    // after the whole comparer.
    w.Int32(1);
    w.SystemClassWithMembersAndTypes(
        2, "Some.Comparer",
        {MemberInfo::Primitive("c", PrimitiveType::Char),
         MemberInfo::Primitive("m", PrimitiveType::Decimal),
         MemberInfo::Of("name", BinaryType::String),
         MemberInfo::Of("nulls", BinaryType::ObjectArray),
         MemberInfo::Of("names", BinaryType::StringArray),
         MemberInfo{"bytes", BinaryType::PrimitiveArray, PrimitiveType::Byte, {}, 0}});
    // A Char is written as its UTF-8 bytes, a single one here, and a Decimal as length-prefixed
    // text.
    w.Byte('c');
    w.String("1.5");
    w.BinaryObjectString(20, "text");
    // Three records fill the 300 elements: 200 nulls, 99 nulls and a reference to string 20. The
    // 256 form keeps its count in one byte, so it could not hold a run of 300.
    w.ArraySingleObject(21, 300);
    w.ObjectNullMultiple(200);
    w.ObjectNullMultiple256(99);
    w.MemberReference(20);
    w.ArraySingleString(22, 1);
    w.ObjectNull();
    w.ArraySinglePrimitive(23, 2, PrimitiveType::Byte);
    w.Byte(1);
    w.Byte(2);
    w.Int32(3);
    // The array has length 1 and lower bound 1, so its only element, the pair 5 and 1, has index 1
    // rather than 0.
    w.BinaryArray(3, BinaryArrayType::SingleOffset, {1}, {1},
                  MemberInfo::SystemClass({}, nrbf::Int32PairTypeName()));
    w.SystemClassWithMembersAndTypes(-4, nrbf::Int32PairTypeName(), PairMembers());
    w.Int32(5);
    w.Int32(1);
    w.MessageEnd();
    return w.Take();
}

// A rectangular array and a null pair array member.
std::vector<std::uint8_t> RectangularForms() {
    NrbfWriter w;
    w.Header(1);
    w.SystemClassWithMembersAndTypes(1, nrbf::Int32DictionaryTypeName(),
                                     {MemberInfo::Of("Comparer", BinaryType::Object),
                                      MemberInfo::Of("KeyValuePairs", BinaryType::Object)});
    // Two rows of two Int16 values make 4 elements of 2 bytes each, the 8 zero bytes written by
    // the loop.
    w.BinaryArray(2, BinaryArrayType::Rectangular, {2, 2}, {},
                  MemberInfo::Primitive({}, PrimitiveType::Int16));
    for (int i = 0; i < 8; ++i) {
        w.Byte(0);
    }
    w.ObjectNull();
    w.MessageEnd();
    return w.Take();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " FOLDER\n";
        return 2;
    }
    const std::string folder = argv[1];
    Save(folder, "empty", nrbf::WriteInt32Dictionary({}));
    Save(folder, "one", nrbf::WriteInt32Dictionary({{1, 1}}));
    Save(folder, "eight",
         nrbf::WriteInt32Dictionary(
             {{3, 2}, {1, 1}, {2, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}}));
    // The lowest Int32 is built by subtraction because 2147483648 does not fit in an int.
    Save(folder, "extremes",
         nrbf::WriteInt32Dictionary({{0, 4}, {-7, 2}, {2147483647, 1}, {-2147483647 - 1, 0}}));
    Save(folder, "untyped", UntypedForms());
    Save(folder, "mixed", MixedForms());
    Save(folder, "rectangular", RectangularForms());
    return 0;
}
