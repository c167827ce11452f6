/*
 * Feeds small JSON files to ResourceManager and checks the path lists it keeps for twelve kinds,
 * numbered 0 to 11. kindOf turns a name into the number that getResources and the frame loader
 * use, so the order of the names must not change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orvelCore/core/ResourceManager.h"
#include "support/MemoryAssets.h"

using Paths = std::vector<std::string>;

TEST(ResourceManager, ListsPathsByKind) {
    testsupport::MemoryAssets assets;
    // Mixes good and bad entries: the unknown name other is ignored, png gives no paths because
    // its value is not a list, and 7 and null are skipped while the strings around them keep their
    // order.
    assets.add("resourceConfig.json",
               R"({"plist":["plist/imgs.plist","flag/flag.plist"],"texture":["a.png"],"sound":[],)"
               R"("other":["x"],"png":"not a list","skeleton":["EFFECT/a.json",7,null,"EFFECT/b.json"]})");
    ResourceManager m;
    ASSERT_TRUE(m.loadResourceConfig("resourceConfig.json"));
    EXPECT_EQ(m.getResources(ResourceManager::kindOf("plist")), (Paths{"plist/imgs.plist", "flag/flag.plist"}));
    EXPECT_EQ(m.getResources(11), (Paths{"a.png"}));
    EXPECT_EQ(m.getResources(10), (Paths{"EFFECT/a.json", "EFFECT/b.json"}));
    for (int kind : {0, 2, 3, 4, 5, 6, 7, 8, 9}) EXPECT_TRUE(m.getResources(kind).empty()) << kind;
    EXPECT_TRUE(m.getResources(12).empty());
    // kindOf gives -1 for an unknown name, so its result can be passed on without a check.
    EXPECT_TRUE(m.getResources(-1).empty());

    // The frame loader is handed every kind, in kind order.
    std::vector<int> kinds;
    std::vector<Paths> lists;
    // The callback runs before initFrameLoader returns, and kinds with an empty list are reported
    // too.
    m.initFrameLoader([&](int kind, const Paths& paths) {
        kinds.push_back(kind);
        lists.push_back(paths);
    });
    ASSERT_EQ(kinds.size(), 12u);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(kinds[static_cast<size_t>(i)], i);
    EXPECT_EQ(lists[1], (Paths{"plist/imgs.plist", "flag/flag.plist"}));
    EXPECT_EQ(lists[11], (Paths{"a.png"}));
    m.initFrameLoader(nullptr);
}

TEST(ResourceManager, KindNamesInTableOrder) {
    const char* names[] = {"json", "plist", "xml", "zip", "music", "sound",
                           "sfx",  "png",   "jpg", "pvr", "skeleton", "texture"};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(ResourceManager::kindOf(names[i]), i);
    EXPECT_EQ(ResourceManager::kindOf("JSON"), -1);
}

TEST(ResourceManager, UnusableFilesLeaveTheListsEmpty) {
    testsupport::MemoryAssets assets;
    // broken.json ends inside its list, and the path already read must not be kept. The 100000
    // open brackets would exhaust the stack of a recursive parser that has no depth limit.
    assets.add("array.json", R"(["plist"])").add("broken.json", R"({"json":["a")")
        .add("deep.json", std::string(100000, '['));
    for (const char* path : {"missing.json", "array.json", "broken.json", "deep.json"}) {
        ResourceManager m;
        EXPECT_FALSE(m.loadResourceConfig(path)) << path;
        for (int kind = 0; kind < ResourceManager::kKindCount; ++kind) EXPECT_TRUE(m.getResources(kind).empty());
    }
}
