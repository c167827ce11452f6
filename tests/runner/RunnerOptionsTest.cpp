/*
 * Feeds argument lists to parseRunnerOptions and checks the result, which carries either the
 * parsed options or an error text. Nothing is launched and no state passes between the tests.
 * Whether options holds a value is the verdict, so the tests assert it before they look inside.
 */
#include <gtest/gtest.h>

#include "desktop/RunnerOptions.h"

using desktop::parseRunnerOptions;

TEST(RunnerOptions, DefaultsWithoutArguments) {
    auto r = parseRunnerOptions({});
    ASSERT_TRUE(r.options);
    EXPECT_EQ(r.options->frameWidth, 720);
    EXPECT_EQ(r.options->frameHeight, 1280);
    EXPECT_EQ(r.options->dataDir, "./userdata");
    // Frame count and start time are -1 when not given, whereas the seed is an empty optional.
    EXPECT_EQ(r.options->frames, -1);
    EXPECT_FALSE(r.options->frameClock);
    EXPECT_EQ(r.options->startTime, -1);
    EXPECT_FALSE(r.options->seed);
    EXPECT_FALSE(r.options->help);
}

TEST(RunnerOptions, ReadsEveryOption) {
    auto r = parseRunnerOptions({"--frame-size", "1080x1920", "--assets", "a", "--data", "d", "--frames",
                                 "10", "--background-at", "3", "--foreground-at", "5", "--frame-clock", "--rank-server",
                                 "https://rank.example.org", "--lookup-server", "http://127.0.0.1:8080/json/", "--remote", "interstitialNumber=4", "--shot-at",
                                 "29:first.png", "--shot-at", "3:/tmp/b:c.png", "--preview", "sprite:img/blue.png",
                                 "--script", "taps.txt", "--seed", "4294967295"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->frameWidth, 1080);
    EXPECT_EQ(r.options->frameHeight, 1920);
    EXPECT_EQ(r.options->assetsDir, "a");
    EXPECT_EQ(r.options->dataDir, "d");
    EXPECT_EQ(r.options->frames, 10);
    EXPECT_EQ(r.options->backgroundAt, 3);
    EXPECT_EQ(r.options->foregroundAt, 5);
    EXPECT_TRUE(r.options->frameClock);
    EXPECT_EQ(r.options->rankServer, "https://rank.example.org");
    EXPECT_EQ(r.options->lookupServer, "http://127.0.0.1:8080/json/");
    ASSERT_EQ(r.options->remoteSettings.size(), 1u);
    EXPECT_EQ(r.options->remoteSettings[0], "interstitialNumber=4");
    // Repeated shots add up in the order given, not sorted by frame. Each is cut at its first
    // colon, so "3:/tmp/b:c.png" is frame 3 and the path "/tmp/b:c.png".
    EXPECT_EQ(r.options->shots,
              (std::vector<desktop::ShotRequest>{{29, "first.png"}, {3, "/tmp/b:c.png"}}));
    EXPECT_EQ(r.options->preview, "sprite:img/blue.png");
    EXPECT_EQ(r.options->scriptFile, "taps.txt");
    // The largest 32-bit value; one more, 4294967296, is among the rejected values below.
    EXPECT_EQ(r.options->seed, 4294967295u);

    // Parsed separately because the list above already has --frame-clock, which would hide that a
    // start time turns the clock on by itself.
    auto timed = parseRunnerOptions({"--start-time", "1798545600"});
    ASSERT_TRUE(timed.options) << timed.error;
    EXPECT_EQ(timed.options->startTime, 1798545600);
    EXPECT_TRUE(timed.options->frameClock) << "a start time is the frame clock's";
}

TEST(RunnerOptions, RejectsBadValues) {
    // Each row is a complete command line with one fault: a missing value, a malformed one or one
    // out of range. "0x100" is a size of width 0 and height 100, not a hexadecimal number.
    const std::vector<std::vector<std::string>> bad = {
        {"--frame-size", "1080"},      {"--frame-size", "0x100"}, {"--frame-size", "axb"},
        {"--frames", "-2"},            {"--frames", "ten"},       {"--frames"},
        {"--remote", "novalue"},       {"--remote", "=1"},        {"--bogus"},
        {"--background-at", "x"},
        {"--shot-at", "first.png"},    {"--shot-at", "-1:a.png"}, {"--shot-at", "3:"},
        {"--preview", "sprite"},       {"--preview", ":x"},       {"--script"},
        {"--lookup-server"},
        {"--seed", "-1"},              {"--seed", "4294967296"},  {"--seed"},
        {"--start-time", "-5"},        {"--start-time", "noon"},
    };
    for (const auto& args : bad) {
        auto r = parseRunnerOptions(args);
        EXPECT_FALSE(r.options) << args[0];
        EXPECT_FALSE(r.error.empty());
    }
}

TEST(RunnerOptions, Help) {
    // Asking for help is a successful parse with a flag set, not an error.
    auto r = parseRunnerOptions({"--help"});
    ASSERT_TRUE(r.options);
    EXPECT_TRUE(r.options->help);
    EXPECT_NE(desktop::runnerUsage().find("--frame-size"), std::string::npos);
}
