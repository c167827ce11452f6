/*
 * Checks the XML parser through the events it sends, and the plist reader through the maps and
 * vectors it builds. The parser tests attach a recording delegator, run one document and compare
 * the recorded lines, so the order of events counts as much as their content. The plist tests
 * start from text in memory or from an asset registered under a path before it is read. Refused
 * input must return false; the parser must then also have an error text, and the plist reader must
 * leave its output containers empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/io/PlistReader.h"
#include "engine/io/SAXDelegator.h"
#include "engine/io/SAXParser.h"
#include "support/MemoryAssets.h"

namespace {

using engine::PlistReader;
using engine::SAXParser;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

// Writes every event as one line: "<name a=1", ">name", "'text'".
class EventLog : public engine::SAXDelegator {
public:
    // The attributes arrive as one list of alternating names and values ended by a null pointer,
    // hence the step of two. A null list counts as no attributes.
    void startElement(void*, const char* name, const char** atts) override {
        std::string line = std::string("<") + name;
        for (int i = 0; atts && atts[i]; i += 2) line += std::string(" ") + atts[i] + "=" + atts[i + 1];
        // Text gathered so far came before this tag, so it has to be logged first or the order of
        // events would be wrong.
        flushText();
        events.push_back(line);
    }
    void endElement(void*, const char* name) override {
        flushText();
        events.push_back(std::string(">") + name);
    }
    // Only collects. A parser may hand over one run of text in several pieces, for example around
    // an entity, while the tests expect a single line such as 'Hi & '.
    void textHandler(void*, const char* s, int len) override { text.append(s, static_cast<size_t>(len)); }
    void flushText() {
        // Tags that touch each other leave the buffer empty and so add no text line.
        if (!text.empty()) events.push_back("'" + text + "'");
        text.clear();
    }
    std::vector<std::string> events;
    std::string text;
};

TEST(SAXParserTest, DeliversElementsAttributesAndText) {
    EventLog log;
    SAXParser p;
    p.init("UTF-8");
    p.setDelegator(&log);
    ASSERT_TRUE(p.parse(std::string("<font face=\"a\" size='12'>Hi &amp; <br/>b\xc3\xa9</font>")));
    // The decoded entity is joined with the text around it, the self-closing br gives both a start
    // and an end, and the two UTF-8 bytes after the b come through unchanged.
    std::vector<std::string> want = {"<font face=a size=12", "'Hi & '", "<br", ">br", "'b\xc3\xa9'", ">font"};
    EXPECT_EQ(log.events, want);
}

TEST(SAXParserTest, RefusesMalformedInput) {
    std::string nested;
    // One level past the limit, and closed as often as opened, so the depth is the only thing
    // wrong with this document.
    for (int i = 0; i < SAXParser::kMaxDepth + 1; ++i) nested += "<a>";
    for (int i = 0; i < SAXParser::kMaxDepth + 1; ++i) nested += "</a>";
    // In order: no root, unclosed, mismatched end, unquoted attribute, undefined entity, two
    // roots, a zero byte, excess depth. The zero byte needs the explicit length 8 (3 + 1 + 4),
    // because the string would otherwise end after its first three characters.
    const std::string cases[] = {
        "",
        "<a>",
        "<a></b>",
        "<a x=1/>",
        "<a>&undefined;</a>",
        "<a/><b/>",
        std::string("<a>\0</a>", 8),
        nested,
    };
    for (const auto& xml : cases) {
        // Shortened because the nested case would flood a failure message.
        SCOPED_TRACE(xml.substr(0, 40));
        EventLog log;
        SAXParser p;
        p.init(nullptr);
        p.setDelegator(&log);
        EXPECT_FALSE(p.parse(xml));
        EXPECT_FALSE(p.getErrorText().empty());
    }
}

TEST(SAXParserTest, ParsesAnAssetFile) {
    testsupport::MemoryAssets assets;
    assets.add("ui/t.xml", "<t>x</t>");
    EventLog log;
    SAXParser p;
    p.init("UTF-8");
    p.setDelegator(&log);
    EXPECT_TRUE(p.parseFile("ui/t.xml"));
    // The start, the text and the end of the one element.
    EXPECT_EQ(log.events.size(), 3u);
    EXPECT_FALSE(p.parseFile("ui/missing.xml"));
}

// The bad-document test also uses this text with its end cut off, so an edit near the end moves
// that cut.
const char kSheet[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
  <dict>
    <key>frames</key>
    <dict>
      <key>cell_1.png</key>
      <dict>
        <key>frame</key><string>{{2,2},{60,60}}</string>
        <key>offset</key><string>{0,0}</string>
        <key>rotated</key><false/>
        <key>sourceSize</key><string>{64,64}</string>
      </dict>
      <key>cell_2.png</key>
      <dict>
        <key>frame</key><string>{{64,2},{60,58}}</string>
        <key>rotated</key><true/>
      </dict>
    </dict>
    <key>metadata</key>
    <dict>
      <key>format</key><integer>2</integer>
      <key>scale</key><real>0.5</real>
      <key>big</key><integer>9999999999</integer>
      <key>textureFileName</key><string>imgs.png</string>
      <key>list</key><array><integer>1</integer><string>two</string><array/></array>
    </dict>
  </dict>
</plist>
)";

TEST(PlistReaderTest, ReadsASpriteSheet) {
    testsupport::MemoryAssets assets;
    assets.add("plist/imgs.plist", kSheet);
    ValueMap root = engine::FileUtils::getInstance()->getValueMapFromFile("plist/imgs.plist");
    ASSERT_EQ(root.size(), 2u);
    const ValueMap& frames = root["frames"].asValueMap();
    ASSERT_EQ(frames.size(), 2u);
    const ValueMap& c1 = frames.at("cell_1.png").asValueMap();
    EXPECT_EQ(c1.at("frame").asString(), "{{2,2},{60,60}}");
    EXPECT_EQ(c1.at("sourceSize").asString(), "{64,64}");
    EXPECT_FALSE(c1.at("rotated").asBool());
    EXPECT_TRUE(frames.at("cell_2.png").asValueMap().at("rotated").asBool());
    const ValueMap& meta = root["metadata"].asValueMap();
    EXPECT_EQ(meta.at("format").getType(), Value::Type::INTEGER);
    EXPECT_EQ(meta.at("format").asInt(), 2);
    EXPECT_DOUBLE_EQ(meta.at("scale").asDouble(), 0.5);
    EXPECT_DOUBLE_EQ(meta.at("big").asDouble(), 9999999999.0);  // too big for an int
    EXPECT_EQ(meta.at("textureFileName").asString(), "imgs.png");
    const ValueVector& list = meta.at("list").asValueVector();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].asInt(), 1);
    EXPECT_EQ(list[1].asString(), "two");
    // An empty container still takes its place in the list instead of being dropped.
    EXPECT_TRUE(list[2].asValueVector().empty());
}

TEST(PlistReaderTest, ArraysAndBadDocuments) {
    ValueVector v;
    const std::string arr = "<plist><array><string>a</string><dict/></array></plist>";
    ASSERT_TRUE(PlistReader::readArray(arr.data(), arr.size(), v));
    EXPECT_EQ(v.size(), 2u);

    struct Case {
        std::string xml;
        bool dict;  // what the reader is asked for
    };
    // The unclosed dict has already delivered a = x when the error shows, so the empty checks
    // below prove that no partial result gets out. In the truncated case sizeof counts the
    // terminating zero, so taking 40 off removes 39 characters and ends inside the closing tag of
    // the list array.
    const Case bad[] = {
        {arr, true},                                             // an array where a dict is wanted
        {"<plist><dict><key>a</key><string>x</string></dict></plist>", false},
        {"<plist><dict><key>a</key><string>x</string></plist>", true},  // unclosed
        {"<plist/>", true},                                      // no container at all
        {std::string(kSheet, sizeof(kSheet) - 40), true},        // truncated
        {"not xml", true},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.xml.substr(0, 60));
        ValueMap m;
        ValueVector a;
        bool ok = c.dict ? PlistReader::readDictionary(c.xml.data(), c.xml.size(), m)
                         : PlistReader::readArray(c.xml.data(), c.xml.size(), a);
        EXPECT_FALSE(ok);
        EXPECT_TRUE(m.empty());
        EXPECT_TRUE(a.empty());
    }
    // A value with no key in a dict is skipped; the rest is kept.
    ValueMap m;
    const std::string loose = "<plist><dict><string>orphan</string><key>k</key><integer>7</integer></dict></plist>";
    ASSERT_TRUE(PlistReader::readDictionary(loose.data(), loose.size(), m));
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m["k"].asInt(), 7);
}

}  // namespace
