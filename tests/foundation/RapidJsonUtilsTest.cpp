/*
 * Checks the JSON helpers in rapidjson::Utils in both directions: text to document to C++ value,
 * and back. The readers return false and leave a single value as it was when the JSON type does
 * not fit, while lists keep what they had read up to the bad element. Records derive from
 * Serialize and supply read and write, which the same helpers call for whole texts and for nested
 * members. Parse failures leave their code, offset and message in the shared ERROR_TEXT, so the
 * order of calls matters where a test compares it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "foundation/RapidJsonUtils.h"

namespace Utils = rapidjson::Utils;
using rapidjson::Document;
using rapidjson::Value;

namespace {

Document parse(const std::string& text) {
    Document d;
    // A text that does not parse marks the test as failed but does not stop it, so the caller
    // still gets a document.
    EXPECT_TRUE(Utils::read(text, d)) << text << " " << Utils::ERROR_TEXT;
    return d;
}

// Reads the JSON text as a T starting from `start`; gives (accepted, value).
template <class T>
std::pair<bool, T> readAs(const std::string& json, T start) {
    Document d = parse(json);
    // Starting from a value the JSON does not contain shows whether a refused read left the output
    // alone.
    T out = start;
    bool ok = Utils::read(static_cast<const Value&>(d), out);
    return {ok, out};
}

// The result of read depends on x alone; a missing name is accepted and keeps "unset". reads
// counts the calls, so a test can tell a refusal by the helper from a refusal by the record.
struct Point : Utils::Serialize {
    int x = -1;
    std::string name = "unset";
    int reads = 0;
    bool read(const Value& v) override {
        ++reads;
        Utils::read(v, "name", name);
        return Utils::read(v, "x", x);
    }
    bool write(Value& v, Utils::Allocator& a) const override {
        return Utils::write(v, "x", x, a) && Utils::write(v, "name", name, a);
    }
};

// Has no write of its own, so writing it falls back to the one in Serialize, which reports
// failure.
struct ReadOnly : Utils::Serialize {
    bool read(const Value&) override { return true; }
};

struct Numbers : Utils::Serialize {
    std::vector<int> values;
    // Tells the helpers to start from an array, so the writes below append elements. It also makes
    // an empty list come out as [] instead of {}.
    rapidjson::Type getSerializeType() const override { return rapidjson::kArrayType; }
    bool read(const Value& v) override { return Utils::read(v, values); }
    bool write(Value& v, Utils::Allocator& a) const override {
        for (int x : values)
            if (!Utils::write(v, x, a)) return false;
        return true;
    }
};

struct NotANumber : Utils::Serialize {
    bool read(const Value&) override { return true; }
    bool write(Value& v, Utils::Allocator& a) const override {
        return Utils::write(v, "f", std::nan(""), a);
    }
};

}  // namespace

TEST(RapidJsonUtils, SingleValueTypeRules) {
    struct Case {
        const char* json;
        bool ok;
        long long value;  // expected value when accepted
    };
    // int: only what fits a signed 32-bit int; never a string, bool or fraction.
    for (const Case& c : std::vector<Case>{{"5", true, 5},
                                           {"-5", true, -5},
                                           {"\"5\"", false, 0},
                                           {"5.0", false, 0},
                                           {"true", false, 0},
                                           {"2147483648", false, 0},
                                           {"-2147483648", true, INT32_MIN}}) {
        // 99 appears in none of the texts, so a refused case must give it back. 2147483648 is one
        // above the largest int, while -2147483648 is exactly the smallest and passes.
        auto [ok, v] = readAs<int>(c.json, 99);
        EXPECT_EQ(ok, c.ok) << c.json;
        EXPECT_EQ(v, c.ok ? c.value : 99) << c.json;
    }
    // int8 narrows without a range check.
    EXPECT_EQ(readAs<int8_t>("300", 0), std::make_pair(true, int8_t{44}));
    EXPECT_EQ(readAs<int8_t>("-129", 0), std::make_pair(true, int8_t{127}));
    // unsigned refuses negatives; narrows too.
    EXPECT_EQ(readAs<uint32_t>("-5", 7u), std::make_pair(false, 7u));
    EXPECT_EQ(readAs<uint32_t>("4294967295", 7u), std::make_pair(true, 4294967295u));
    // The same narrowing without a sign: 257 - 256 = 1.
    EXPECT_EQ(readAs<uint8_t>("257", 0), std::make_pair(true, uint8_t{1}));
    // The 64-bit readers take exactly the unsigned 32-bit range.
    EXPECT_EQ(readAs<int64_t>("-5", 7), std::make_pair(false, int64_t{7}));
    EXPECT_EQ(readAs<int64_t>("4294967296", 7), std::make_pair(false, int64_t{7}));
    // 4294967295 is 2^32 - 1, the largest value accepted here. One more is refused although 64
    // bits could hold it, and so is -5 for the signed type.
    EXPECT_EQ(readAs<int64_t>("4294967295", 7), std::make_pair(true, int64_t{4294967295}));
    EXPECT_EQ(readAs<uint64_t>("4294967296", 7u), std::make_pair(false, uint64_t{7}));
    EXPECT_EQ(readAs<long long>("12", 0), std::make_pair(true, 12LL));
    // bool only from true/false.
    EXPECT_EQ(readAs<bool>("false", true), std::make_pair(true, false));
    EXPECT_EQ(readAs<bool>("1", false), std::make_pair(false, false));
}

TEST(RapidJsonUtils, FloatsNeedAFractionOrExponent) {
    // The parser stores 5 as an integer, and the float readers want a number stored as a double.
    // Data meant for a float has to be written as 5.0 or with an exponent.
    EXPECT_EQ(readAs<float>("5", 1.f), std::make_pair(false, 1.f));
    EXPECT_EQ(readAs<float>("5.0", 1.f), std::make_pair(true, 5.f));
    EXPECT_EQ(readAs<float>("-2.5e1", 1.f), std::make_pair(true, -25.f));
    // Outside the float range is refused, not turned into an infinity.
    EXPECT_EQ(readAs<float>("1e39", 1.f), std::make_pair(false, 1.f));
    EXPECT_EQ(readAs<float>("-1e39", 1.f), std::make_pair(false, 1.f));
    EXPECT_EQ(readAs<double>("1e39", 1.0), std::make_pair(true, 1e39));
    EXPECT_EQ(readAs<double>("5", 1.0), std::make_pair(false, 1.0));
}

TEST(RapidJsonUtils, TextStopsAtTheFirstZeroCharacter) {
    // The JSON text holds five characters: a, b, a zero, c and d. The reader takes it as C text,
    // so what follows the zero is lost.
    EXPECT_EQ(readAs<std::string>("\"ab\\u0000cd\"", "x"), std::make_pair(true, std::string("ab")));
    EXPECT_EQ(readAs<std::string>("5", "x"), std::make_pair(false, std::string("x")));
}

TEST(RapidJsonUtils, MemberReaders) {
    Document d = parse(R"({"n":5,"s":"5","b":true})");
    int n = 0;
    EXPECT_TRUE(Utils::read(d, "n", n));
    EXPECT_EQ(n, 5);
    // Set to 1 so that the refused reads that follow can be seen to leave it alone: wrong type,
    // missing member and null name.
    n = 1;
    EXPECT_FALSE(Utils::read(d, "s", n));  // string "5" is not an int
    EXPECT_FALSE(Utils::read(d, "missing", n));
    EXPECT_FALSE(Utils::read(d, static_cast<const char*>(nullptr), n));
    EXPECT_EQ(n, 1);
    std::string s;
    EXPECT_TRUE(Utils::read(d, std::string("s"), s));
    EXPECT_EQ(s, "5");
    bool b = false;
    EXPECT_TRUE(Utils::read(d, "b", b));
    EXPECT_TRUE(b);
    Document arr = parse("[1]");
    EXPECT_FALSE(Utils::read(arr, "n", n));  // not an object
}

TEST(RapidJsonUtils, ListReaders) {
    // The readers append and do not clear, so the 9 stays in front. A JSON null counts as an empty
    // list: it succeeds and adds nothing.
    std::vector<int8_t> bytes{9};
    EXPECT_TRUE(Utils::read(parse("null"), bytes));
    EXPECT_EQ(bytes, std::vector<int8_t>{9});
    EXPECT_FALSE(Utils::read(parse("[1, \"x\", 3]"), bytes));
    // 1 was appended before "x" stopped the read, and 3 was never reached. After a failure the
    // list may hold a part of the data.
    EXPECT_EQ(bytes, (std::vector<int8_t>{9, 1}));
    EXPECT_FALSE(Utils::read(parse("{}"), bytes));

    std::vector<std::vector<int>> rows;
    // A null row is kept as an empty row, so the positions of the later rows do not shift.
    EXPECT_TRUE(Utils::read(parse("[[1,2],null,[],[3]]"), rows));
    EXPECT_EQ(rows, (std::vector<std::vector<int>>{{1, 2}, {}, {}, {3}}));
    rows.clear();
    EXPECT_FALSE(Utils::read(parse("[[1],5,[2]]"), rows));
    EXPECT_EQ(rows, (std::vector<std::vector<int>>{{1}}));
    rows.clear();
    // A bad element inside an inner list stops everything; the inner list
    // being read is not appended.
    EXPECT_FALSE(Utils::read(parse("[[1],[2,true],[3]]"), rows));
    EXPECT_EQ(rows, (std::vector<std::vector<int>>{{1}}));

    std::vector<std::vector<int8_t>> small;
    // Elements follow the rules for single values, so 300 narrows to 44 here too.
    EXPECT_TRUE(Utils::read(parse("[[300]]"), small));
    EXPECT_EQ(small, (std::vector<std::vector<int8_t>>{{44}}));
}

TEST(RapidJsonUtils, RecordFromText) {
    struct Case {
        const char* text;
        bool ok;
        int reads;
        int x;
    };
    for (const Case& c : std::vector<Case>{{"", false, 0, -1},
                                           {"null", true, 0, -1},
                                           {"5", false, 0, -1},
                                           {"\"s\"", false, 0, -1},
                                           {"{\"x\":", false, 0, -1},
                                           {"{\"x\":3}", true, 1, 3},
                                           {"{\"x\":\"3\"}", false, 1, -1},
                                           {"[]", false, 1, -1}}) {
        // null succeeds without calling the record's read, so the fields keep their defaults.
        // Numbers and texts are refused before the call, as is text that does not parse. An empty
        // array does reach read, which fails there for lack of an x.
        Point p;
        EXPECT_EQ(p.from(c.text), c.ok) << c.text;
        EXPECT_EQ(p.reads, c.reads) << c.text;
        EXPECT_EQ(p.x, c.x) << c.text;
    }
    Numbers n;
    EXPECT_TRUE(Utils::read(std::string("[4,5]"), n));
    EXPECT_EQ(n.values, (std::vector<int>{4, 5}));
}

TEST(RapidJsonUtils, ParseErrorText) {
    Utils::ERROR_TEXT = "before";
    Document d;
    EXPECT_FALSE(Utils::read(std::string("{\"a\":1"), d));
    // The form is (code:offset)message. The text is six characters long and ends where a comma or
    // brace was due, so the offset is 6.
    EXPECT_EQ(Utils::ERROR_TEXT, "(6:6)Missing a comma or '}' after an object member.");
    EXPECT_FALSE(Utils::read(std::string(""), d));
    EXPECT_EQ(Utils::ERROR_TEXT, "(1:0)The document is empty.");
    EXPECT_FALSE(Utils::read(std::string("[1] 2"), d));
    // Offset 4 is the position of the 2, the first character after the finished root and the
    // blank.
    EXPECT_EQ(Utils::ERROR_TEXT, "(2:4)The document root must not be followed by other values.");
    // A text that starts with a closing bracket or a separator is an invalid
    // value, not an empty document.
    for (const char* text : {"]", " ,1", "\n}", ":"}) {
        EXPECT_FALSE(Utils::read(std::string(text), d));
        EXPECT_EQ(d.GetParseError(), rapidjson::kParseErrorValueInvalid) << text;
        EXPECT_EQ(Utils::ERROR_TEXT.substr(0, 3), "(3:") << text;
    }
    EXPECT_FALSE(Utils::read(std::string(" \t"), d));
    // Blanks are skipped before the text is found empty, so the offset is 2 and not 0.
    EXPECT_EQ(Utils::ERROR_TEXT, "(1:2)The document is empty.");
    // Puts a known message into ERROR_TEXT again, for the successful parse below to leave in
    // place. Callers must go by the return value, since an old message can still be there.
    EXPECT_FALSE(Utils::read(std::string("[1] 2"), d));
    // A successful parse leaves the last error text alone.
    EXPECT_TRUE(Utils::read(std::string("[1]"), d));
    EXPECT_EQ(Utils::ERROR_TEXT, "(2:4)The document root must not be followed by other values.");
    // The parse uses the explicit length: bytes after it are not read.
    const std::string withTail("[1]xyz", 3);
    EXPECT_TRUE(Utils::read(withTail, d));
    // Takes just the first four characters, "[1,2", so the array is never closed and the error
    // lies at the end, offset 4.
    const std::string cut("[1,2]", 4);
    EXPECT_FALSE(Utils::read(cut, d));
    EXPECT_EQ(Utils::ERROR_TEXT.rfind("(7:4)", 0), 0u) << Utils::ERROR_TEXT;
}

TEST(RapidJsonUtils, DeepNestingDoesNotExhaustTheStack) {
    // A parser that calls itself for each level would need 200000 nested calls. The test passes
    // only if depth costs heap memory instead of stack.
    const int depth = 200000;
    std::string deep(depth, '[');
    deep += std::string(depth, ']');
    Document d;
    EXPECT_TRUE(Utils::read(deep, d));
    std::string open(depth, '{');
    EXPECT_FALSE(Utils::read(open, d));
    // The second brace stands where a member name is due, so the parse stops at offset 1 however
    // long the text is.
    EXPECT_EQ(Utils::ERROR_TEXT.rfind("(4:1)", 0), 0u) << Utils::ERROR_TEXT;
}

TEST(RapidJsonUtils, SingleValueWriters) {
    Document d;
    // Written texts take their memory from this allocator, so the document has to outlive the
    // values built with it.
    auto& a = d.GetAllocator();
    Value v;
    std::string text;
    struct Case {
        std::function<bool(Value&)> put;
        const char* json;
    };
    for (const Case& c : std::vector<Case>{
             {[&](Value& t) { return Utils::write(t, true, a); }, "true"},
             {[&](Value& t) { return Utils::write(t, int16_t{-3}, a); }, "-3"},
             {[&](Value& t) { return Utils::write(t, uint16_t{65535}, a); }, "65535"},
             {[&](Value& t) { return Utils::write(t, int32_t{-7}, a); }, "-7"},
             {[&](Value& t) { return Utils::write(t, uint32_t{4000000000u}, a); }, "4000000000"},
             {[&](Value& t) { return Utils::write(t, int64_t{-5000000000}, a); }, "-5000000000"},
             {[&](Value& t) { return Utils::write(t, uint64_t{18446744073709551615u}, a); },
              "18446744073709551615"},
             {[&](Value& t) { return Utils::write(t, 0.5f, a); }, "0.5"},
             {[&](Value& t) { return Utils::write(t, 2.25, a); }, "2.25"},
             {[&](Value& t) { return Utils::write(t, "c\"x", a); }, "\"c\\\"x\""},
             {[&](Value& t) { return Utils::write(t, std::string("s"), a); }, "\"s\""}}) {
        Value target(rapidjson::kObjectType);  // a non-array target becomes the value
        ASSERT_TRUE(c.put(target)) << c.json;
        // Writing a value into a std::string replaces its content, so text can be used again for
        // each case.
        ASSERT_TRUE(Utils::write(text, target));
        EXPECT_EQ(text, c.json);
    }
    // An array target gets new elements.
    Value arr(rapidjson::kArrayType);
    // The same call acts by the type of the target: an array grows by one element, while the
    // object targets above were overwritten. A writer has to know which of the two it holds.
    Utils::write(arr, 1, a);
    Utils::write(arr, "two", a);
    Utils::write(arr, false, a);
    Utils::write(text, arr);
    EXPECT_EQ(text, R"([1,"two",false])");
    // A null C text writes nothing.
    Value keep(5);
    EXPECT_FALSE(Utils::write(keep, static_cast<const char*>(nullptr), a));
    EXPECT_EQ(keep.GetInt(), 5);
}

TEST(RapidJsonUtils, TextsAreCopiedIntoTheDocument) {
    Document d;
    {
        std::string temporary = "gone soon";
        // The document starts as null, and writing the first member turns it into an object.
        Utils::write(d, "k", temporary.c_str(), d.GetAllocator());
        // Overwrites the characters in place before the string dies. Had the document kept only a
        // pointer, the text would read as X's or point to freed memory.
        temporary.assign(temporary.size(), 'X');
    }
    std::string text;
    Utils::write(text, d);
    EXPECT_EQ(text, R"({"k":"gone soon"})");
}

TEST(RapidJsonUtils, MemberWriters) {
    Document d;
    auto& a = d.GetAllocator();
    Value v(rapidjson::kArrayType);
    EXPECT_FALSE(Utils::write(v, static_cast<const char*>(nullptr), 1, a));
    EXPECT_TRUE(v.IsArray());  // untouched on a null name
    // Writing a member to something that is not an object replaces it with one, so the array is
    // gone after this.
    EXPECT_TRUE(Utils::write(v, "a", 1, a));
    // Names are not checked for duplicates: the second "a" is added behind the first, and both
    // appear in the text.
    EXPECT_TRUE(Utils::write(v, std::string("a"), std::string("b"), a));
    std::string text;
    Utils::write(text, v);
    EXPECT_EQ(text, R"({"a":1,"a":"b"})");
}

TEST(RapidJsonUtils, RecordToText) {
    Point p;
    p.x = 4;
    p.name = "n";
    // Members come out in the order in which write adds them, x before name.
    EXPECT_EQ(p.to_string(), R"({"x":4,"name":"n"})");
    EXPECT_EQ(static_cast<std::string>(p), p.to_string());
    Point back;
    EXPECT_TRUE(back.from(p.to_string()));
    EXPECT_EQ(back.x, 4);
    EXPECT_EQ(back.name, "n");

    Numbers n;
    n.values = {1, 2};
    EXPECT_EQ(n.to_string(), "[1,2]");
    n.values.clear();
    EXPECT_EQ(n.to_string(), "[]");

    std::string text = "kept";
    // On failure the target string is left as it was, so a caller can keep its previous text.
    EXPECT_FALSE(Utils::write(text, ReadOnly{}));
    EXPECT_EQ(text, "kept");
    // to_string has no way to report the failure, so it gives an empty text. Use Utils::write
    // where the difference matters.
    EXPECT_EQ(ReadOnly{}.to_string(), "");
    // JSON cannot hold a NaN: the write fails instead of giving a cut-off text.
    EXPECT_FALSE(Utils::write(text, NotANumber{}));
    EXPECT_EQ(text, "kept");

    // Nested records.
    Document d;
    // A nested record is written through its own write, starting from the type it names. That is
    // why p becomes an object and the empty Numbers becomes [].
    Utils::write(d, "p", p, d.GetAllocator());
    Utils::write(d, "n", Numbers{}, d.GetAllocator());
    Utils::write(text, d);
    EXPECT_EQ(text, R"({"p":{"x":4,"name":"n"},"n":[]})");
    Point inner;
    EXPECT_TRUE(Utils::read(d, "p", inner));
    EXPECT_EQ(inner.x, 4);
}

TEST(RapidJsonUtils, NameHelpers) {
    int i = 1;
    // Names are texts, so a number in one has to be parsed. The whole text must be used up: a
    // blank in front, a letter behind or a fraction is refused, as is a value too large for int.
    EXPECT_TRUE(Utils::read_name("-12", i));
    EXPECT_EQ(i, -12);
    for (const char* bad : {"", "12a", " 1", "1.0", "99999999999"}) {
        i = 1;
        EXPECT_FALSE(Utils::read_name(bad, i)) << bad;
        EXPECT_EQ(i, 1);
    }
    unsigned long long u = 0;
    EXPECT_TRUE(Utils::read_name("18446744073709551615", u));
    EXPECT_EQ(u, std::numeric_limits<unsigned long long>::max());
    // Refused instead of wrapping round to a huge unsigned value.
    EXPECT_FALSE(Utils::read_name("-1", u));
    std::string s;
    EXPECT_TRUE(Utils::read_name("abc", s));
    EXPECT_EQ(s, "abc");

    struct Case {
        const char* text;
        std::vector<std::string> pieces;
    };
    // A separator at the end adds no empty piece, but one at the start or two in a row do. "a,b,"
    // gives two pieces and ",a,,b" gives four.
    for (const Case& c : std::vector<Case>{{"", {}},
                                           {"a", {"a"}},
                                           {"a,b,", {"a", "b"}},
                                           {",a,,b", {"", "a", "", "b"}}}) {
        std::vector<std::string> out;
        Utils::split(c.text, out);
        EXPECT_EQ(out, c.pieces) << c.text;
    }
    std::vector<std::string> out;
    // split_name wants text between square brackets. Empty brackets count as a failure and not as
    // an empty list, and so does a missing closing bracket.
    EXPECT_FALSE(Utils::split_name("[]", out));
    EXPECT_FALSE(Utils::split_name("[a,b", out));
    EXPECT_TRUE(Utils::split_name("[a,b]", out));
    EXPECT_EQ(out, (std::vector<std::string>{"a", "b"}));
}
