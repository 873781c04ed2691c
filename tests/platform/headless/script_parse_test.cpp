/*
 * Checks how script text becomes commands, without running any, so no world is needed. A line is
 * split into words, with quotes and escapes handled there, and parseScript() turns a whole source
 * into commands that keep their line numbers, or stops with an error that names the place and the
 * reason. The last test checks the verb table against the ScriptVerb enum, the lookup by name and
 * the help text, which have to agree. The tests share no state.
 */
#include "platform/headless/script_runner.h"
#include "platform/headless/script_verbs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace kerbside {
namespace {

TEST(ScriptWords, QuotedTextKeepsSpacesEscapesAndTurkish) {
    std::vector<ScriptWord> w;
    std::string error;
    ASSERT_TRUE(splitScriptWords(R"(text  Canvas/Plate "Şoför \"İçin\" \\ 34"   x)", w, error));
    ASSERT_EQ(w.size(), 4u);
    EXPECT_EQ(w[2].text, "Şoför \"İçin\" \\ 34");
    EXPECT_TRUE(w[2].quoted);
    EXPECT_EQ(w[3].text, "x");
}

TEST(ScriptParse, ReadsLinesAndSkipsCommentsAndBlanks) {
    Script s;
    std::string error;
    // Covers a comment, a blank line, one Windows line ending and a last line without a line
    // break.
    ASSERT_TRUE(parseScript("s.txt",
                            "# a comment\n\nscene MainMenu\r\nset string plate \"34 TR 053\"\n"
                            "place tag:Player 1 2 3\ncall * Wallet.Add 5\nexpect float k 0.5",
                            s, error))
        << error;
    ASSERT_EQ(s.commands.size(), 5u);
    // Lines count from 1 and skipped ones are included: the comment is 1, the blank is 2, so the
    // first command is on 3.
    EXPECT_EQ(s.commands[0].line, 3);
    // Also shows that the carriage return at the end of the line isn't kept in the word.
    EXPECT_EQ(s.commands[0].target, "MainMenu");
    EXPECT_EQ(s.commands[1].text, "34 TR 053");
    // Only three numbers follow the target here. The flag keeps a yaw that was left out apart from
    // a yaw of 0.
    EXPECT_FALSE(s.commands[2].hasYaw);
    EXPECT_EQ(s.commands[3].name, "Wallet.Add");
    // The argument of a call stays text at this stage, unlike the number of an expect line.
    EXPECT_EQ(s.commands[3].text, "5");
    EXPECT_FLOAT_EQ(s.commands[4].number, 0.5f);
}

TEST(ScriptParse, ABadLineNamesFileLineTextAndWhy) {
    struct Case {
        const char* line;
        const char* why;
    };
    // Some cases sit just past a limit: 2147483648 is one more than the largest 32-bit int, and
    // touch 10 is one past the last index. Steering accepts negative values where throttle
    // doesn't, so its case uses -1.5. The \\n case reaches the parser as a backslash and an n,
    // which is refused and not turned into a line break.
    const Case cases[] = {
        {"jump 3", "unknown script line \"jump\""},
        {"frames", "expected: frames N"},
        {"frames -1", "whole number"},
        {"frames 1 2", "expected: frames N"},
        {"seconds soon", "number of seconds"},
        {"tap", "expected: tap PATH"},
        {"toggle A maybe", "on|off"},
        {"dropdown A -1", "dropdown index"},
        {"hold gas 1", "throttle|brake|steer|handbrake"},
        {"hold throttle 2", "from 0 to 1"},
        {"hold steer -1.5", "from -1 to 1"},
        {"release clutch", "expected: release"},
        {"place A 1 2", "expected: place"},
        {"place A 1 two 3", "\"two\" is not a number"},
        {"call A Wallet", "Component.Operation"},
        {"set bool k 1", "int|float|string"},
        {"set int k 2147483648", "32-bit"},
        {"expect float k x", "not a number"},
        {"tap-text \"open", "not closed"},
        {"tap-text \"a\"b", "followed by a space"},
        {"text A \"bad \\n\"", "backslash"},
        {"restart now", "expected: restart"},
        {"expect-count tag:Player", "expected: expect-count PATH|tag:TAG N"},
        {"expect-count tag:Player -1", "count must be"},
        {"fuel", "expected: fuel CONTENT [CAPACITY]"},
        {"fuel -1", "0 or more"},
        {"fuel 10 0", "above 0"},
        {"fuel 70 60", "more than its capacity"},
        {"axis \"Mouse X\" fast", "not a number"},
        {"key space hold", "expected: key NAME down|up|tap"},
        {"mouse left click 1 2", "expected: mouse"},
        {"mouse move 1", "expected: mouse"},
        {"mouse thumb down 1 2", "expected: mouse"},
        {"touch 10 down 1 2", "from 0 to 9"},
        {"touch 0 tap 1 2", "expected: touch INDEX"},
        {"touch 0 down 1 y", "\"y\" is not a number"},
        {"expect-pose A roll 3", "x|y|z|yaw|pitch"},
    };
    for (const auto& c : cases) {
        Script s;
        std::string error;
        // The bad line is the third, behind a valid command and a comment, so the reported number
        // must count source lines and not commands.
        std::string source = "frames 1\n# fine so far\n" + std::string(c.line) + "\nframes 1\n";
        EXPECT_FALSE(parseScript("bad.txt", source, s, error)) << c.line;
        // rfind() with position 0 can match only at the start, so this checks that the message
        // begins with file, line number and the line's own text.
        EXPECT_EQ(error.rfind("bad.txt:3: " + std::string(c.line) + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
}

TEST(ScriptVerbs, EveryVerbHasOneEntryWithAHandler) {
    std::set<std::string> names;
    for (const script::VerbInfo& v : script::verbs()) {
        // insert() reports false in second when the name is already there, which is how a
        // duplicate shows up.
        EXPECT_TRUE(names.insert(v.name).second) << v.name;
        EXPECT_NE(v.run, nullptr) << v.name;
        // Compares addresses, so v has to stay a reference to the table's entry. A copy would
        // never match.
        EXPECT_EQ(script::findVerb(v.name), &v);
        EXPECT_NE(scriptHelpText().find(std::string("  ") + v.name), std::string::npos) << v.name;
    }
    // Ads is the enum's last verb.
    for (int i = 0; i <= static_cast<int>(ScriptVerb::Ads); ++i) {
        // Relies on the enum's values running from 0 without gaps. A verb added after Ads is
        // covered only once the loop's bound is moved to it.
        auto verb = static_cast<ScriptVerb>(i);
        // Counting finds both mistakes: 0 for a verb without an entry, 2 or more for a repeated
        // one.
        auto entries = std::count_if(script::verbs().begin(), script::verbs().end(),
                                     [&](const script::VerbInfo& v) { return v.verb == verb; });
        EXPECT_EQ(entries, 1) << "verb " << i;
    }
}

} // namespace
} // namespace kerbside
