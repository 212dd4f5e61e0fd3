// Writer behaviour beyond the saved records, against streams the class library's formatter
// wrote for these C# declarations (assembly "Assembly-CSharp"):
//
//   [Serializable] class Node { public int v; }
//   [Serializable] class Shared { public Node a, b, c, d; public string s1, s2; }
//     x = Node(1), y = Node(2), str = "same": a = x, b = y, c = x, d = new Node(3), s1 = s2 = str
//   [Serializable] class Holder { public object[] items; public string[] names;
//                                 public TimeSpan[] spans; public decimal[] decs; public int[] ints; }
//     items (517): [0] 5, [1] null, [2] "t", [3] null, [4] Color.Green (an enum), 254 nulls,
//                  [259] 7L, 255 nulls, [515] 'z', [516] null; names {"a", null, "a"} (one interned "a");
//                  spans {TimeSpan(5)}; decs {1.5m}; ints {1, 2}

#include "engine/serial/Base64.h"
#include "engine/serial/NrbfBuilder.h"
#include "engine/serial/NrbfJson.h"
#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"

#include <gtest/gtest.h>

using namespace engine::nrbf;

namespace {

constexpr const char* kShared = "AAEAAAD/////AQAAAAAAAAAMAgAAAEZBc3NlbWJseS1DU2hhcnAsIFZlcnNpb249MC4wLjAuMCwgQ3VsdHVyZT1uZXV0cmFsLCBQdWJsaWNLZXlUb2tlbj1udWxsBQEAAAAGU2hhcmVkBgAAAAFhAWIBYwFkAnMxAnMyBAQEBAEBBE5vZGUCAAAABE5vZGUCAAAABE5vZGUCAAAABE5vZGUCAAAAAgAAAAkDAAAACQQAAAAJAwAAAAkGAAAABgcAAAAEc2FtZQkHAAAABQMAAAAETm9kZQEAAAABdgAIAgAAAAEAAAABBAAAAAMAAAACAAAAAQYAAAADAAAAAwAAAAs=";
constexpr const char* kHolder = "AAEAAAD/////AQAAAAAAAAAMAgAAAEZBc3NlbWJseS1DU2hhcnAsIFZlcnNpb249MC4wLjAuMCwgQ3VsdHVyZT1uZXV0cmFsLCBQdWJsaWNLZXlUb2tlbj1udWxsBQEAAAAGSG9sZGVyBQAAAAVpdGVtcwVuYW1lcwVzcGFucwRkZWNzBGludHMFBgMDBxFTeXN0ZW0uVGltZVNwYW5bXRBTeXN0ZW0uRGVjaW1hbFtdCAIAAAAJAwAAAAkEAAAACQUAAAAJBgAAAAkHAAAAEAMAAAAFAgAACAgFAAAACgYIAAAAAXQKCQkAAAAN/ggJBwAAAAAAAAAN/wgDegoRBAAAAAMAAAAGCgAAAAFhCgkKAAAADwUAAAABAAAADAUAAAAAAAAADwYAAAABAAAABQMxLjUPBwAAAAIAAAAIAQAAAAIAAAAFCQAAAAVDb2xvcgEAAAAHdmFsdWVfXwAIAgAAAAEAAAAL";

std::shared_ptr<ClassObject> MakeNode(int32_t v) { return ClassBuilder("Node").Int32("v", v).Build(); }

TEST(NrbfWriter, SharedObjectsAndStringsGetTheFormattersIds)
{
    auto x = MakeNode(1), y = MakeNode(2);
    auto same = std::make_shared<StringObject>("same");
    auto shared = ClassBuilder("Shared")
                      .Class("a", x)
                      .Class("b", y)
                      .Class("c", x)
                      .Class("d", MakeNode(3))
                      .String("s1", same)
                      .String("s2", same)
                      .Build();
    // The repeated x uses up id 5: d gets 6; the second use of the string is a reference.
    EXPECT_EQ(WriteBase64(*shared).Value(), kShared);

    auto back = ReadClassBase64(kShared, "Shared");
    ASSERT_TRUE(back) << back.Error();
    EXPECT_EQ(back.Value()->GetClass("a"), back.Value()->GetClass("c"));  // one object, as written
    EXPECT_NE(back.Value()->GetClass("a"), back.Value()->GetClass("b"));
}

TEST(NrbfWriter, ObjectArraysWithNullRunsBoxedValuesAndClassLibraryArrays)
{
    std::vector<Value> items(517, Null{});
    items[0] = int32_t{5};
    items[2] = NodePtr(std::make_shared<StringObject>("t"));
    // An enumeration in an object[] is boxed: its own object, referenced, not inline.
    items[4] = NodePtr(ClassBuilder("Color").Int32("value__", 1).Build(false));
    items[259] = int64_t{7};
    items[515] = char16_t{'z'};
    auto a = std::make_shared<StringObject>("a");
    auto names = std::make_shared<ArrayObject>(ArrayLayout::SingleString, TypeInfo::String(),
                                               std::vector<Value>{NodePtr(a), Null{}, NodePtr(a)});
    auto holder = ClassBuilder("Holder")
                      .Array("items", MakeObjectArray(items))
                      .Array("names", names)
                      .Array("spans", MakePrimitiveArray(PrimitiveType::TimeSpan, {TimeSpanTicks{5}}))
                      .Array("decs", MakePrimitiveArray(PrimitiveType::Decimal, {DecimalText{"1.5"}}))
                      .Array("ints", MakeInt32Array({1, 2}))
                      .Build();
    EXPECT_EQ(WriteBase64(*holder).Value(), kHolder);

    auto back = ReadClassBase64(kHolder, "Holder");
    ASSERT_TRUE(back) << back.Error();
    const ArrayObject& read = *back.Value()->GetArray("items");
    ASSERT_EQ(read.Length(), 517u);
    EXPECT_EQ(std::get<int64_t>(read.Elements()[259]), 7);
    EXPECT_TRUE(IsNull(read.Elements()[514]));
    EXPECT_EQ(std::get<char16_t>(read.Elements()[515]), u'z');
    EXPECT_TRUE(IsNull(read.Elements()[516]));
    EXPECT_EQ(read.GetEnum(4, "Color"), 1);
}

TEST(NrbfWriter, NullRunsUseTheShortestRecord)
{
    // Runs of 1, 2, 255, 256 nulls: ObjectNull, ObjectNullMultiple256 (2, 255), ObjectNullMultiple.
    for (size_t run : {size_t{1}, size_t{2}, size_t{255}, size_t{256}}) {
        SCOPED_TRACE(run);
        std::vector<std::shared_ptr<ClassObject>> elements(run);
        elements.push_back(MakeNode(9));
        auto root = ClassBuilder("R").Array("xs", MakeClassArray("Node", elements)).Build();
        auto bytes = Write(*root);
        ASSERT_TRUE(bytes) << bytes.Error();
        const std::vector<uint8_t>& b = bytes.Value();
        // The array record is the only BinaryArray; find its element records after "Node" + lib id.
        const std::string text(b.begin(), b.end());
        const size_t at = text.find(std::string("\x04\x04Node\x02\x00\x00\x00", 10));
        ASSERT_NE(at, std::string::npos);
        const size_t first = at + 10;
        if (run == 1) {
            EXPECT_EQ(b[first], 10);
        } else if (run < 256) {
            EXPECT_EQ(b[first], 13);
            EXPECT_EQ(b[first + 1], run);
        } else {
            EXPECT_EQ(b[first], 14);
            EXPECT_EQ(b[first + 1] | (b[first + 2] << 8), static_cast<int>(run));
        }
        auto back = ReadClass(b, "R");
        ASSERT_TRUE(back) << back.Error();
        EXPECT_EQ(back.Value()->GetArray("xs")->Length(), run + 1);
        EXPECT_EQ(back.Value()->GetArray("xs")->GetClass(run)->GetInt32("v"), 9);
    }
}

TEST(NrbfWriter, ClassMetadataIsReusedOnlyForTheSameLayout)
{
    // Two "Node" layouts: the second cannot reuse the first one's metadata.
    auto other = ClassBuilder("Node").Int64("v", 1).Build();
    auto root = ClassBuilder("R").Class("a", MakeNode(1)).Class("b", MakeNode(2)).Class("c", "Node", other).Build();
    auto bytes = Write(*root);
    ASSERT_TRUE(bytes) << bytes.Error();
    auto back = ReadClass(bytes.Value(), "R");
    ASSERT_TRUE(back) << back.Error();
    EXPECT_EQ(back.Value()->GetClass("b")->Layout(), back.Value()->GetClass("a")->Layout());
    EXPECT_EQ(back.Value()->GetClass("c")->GetInt64("v"), 1);
    EXPECT_THROW(back.Value()->GetClass("c")->GetInt32("v"), SchemaError);
}

TEST(NrbfWriter, RefusesGraphsItCannotWrite)
{
    auto layout = std::make_shared<const ClassLayout>(
        ClassLayout{"C", kGameLibrary, {{"n", TypeInfo::Primitive(PrimitiveType::Int32)}}});
    ClassObject wrongValue(layout, {Value(true)}, false);
    auto r1 = Write(wrongValue);
    ASSERT_FALSE(r1);
    EXPECT_NE(r1.Error().find("C.n"), std::string::npos) << r1.Error();

    auto bad = std::make_shared<ArrayObject>(BinaryArrayType::Single, std::vector<int32_t>{3}, std::vector<int32_t>{},
                                             TypeInfo::Class("Node"), std::vector<Value>{Null{}});
    EXPECT_FALSE(Write(*ClassBuilder("R").Member("xs", TypeInfo::Class("Node[]"), NodePtr(bad)).Build()));
}

} // namespace
