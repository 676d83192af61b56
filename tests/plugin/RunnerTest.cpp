// The runner qmhost as a user meets it: run as a program, its exit status, the one line that names
// each failure, its help, what it prints and what it leaves behind. This process starts no VM of
// its own; each qmhost is a child with its own.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/PluginFolder.h"

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// The tests tell a command line that was refused (2) from a run that began and then failed (1).
constexpr int kSucceeded = 0;
constexpr int kRunFailed = 1;
constexpr int kUsageError = 2;

// The status stays -1 when the child could not be spawned or was ended by a signal. An exit status
// lies between 0 and 255, so -1 can't be mistaken for one.
struct RunnerResult {
    int status = -1;
    std::string out;
    std::string err;
};

// A file that cannot be opened gives an empty string, just as an empty file does.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

// Splits at line feeds only, so a carriage return stays at the end of its line. A final line feed
// adds no empty line: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::stringstream stream(text);
    for (std::string line; std::getline(stream, line);) result.push_back(line);
    return result;
}

// The lines in which qmhost itself names a failure.
std::vector<std::string> failureLines(const std::string& err)
{
    std::vector<std::string> found;
    // Only lines that start with the prefix count, so other text on standard error, such as a
    // printed alert, is left out.
    for (const std::string& line : lines(err))
        if (line.rfind("qmhost: ", 0) == 0) found.push_back(line);
    return found;
}

// Each test gets a folder of its own. Every qmhost it runs has that folder as TMPDIR, so whatever
// a run leaves behind can be found there and goes away with it.
class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = qmhost::makeTemporaryFolder("qmrunner");
        ASSERT_FALSE(root.empty());
    }
    void TearDown() override
    {
        // The overload with an error code does not report a failed removal by throwing, so the
        // clean-up can't turn a passed test into a failed one.
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    // Runs qmhost with the arguments, its temporary folders made under `root`.
    RunnerResult run(const std::vector<std::string>& arguments) const
    {
        // The inherited TMPDIR is skipped while the rest is copied, as two entries of one name
        // would leave it open which the child uses. The 7 is the length of "TMPDIR=".
        std::vector<std::string> environment = {"TMPDIR=" + root};
        for (char** variable = environ; *variable; ++variable)
            if (std::strncmp(*variable, "TMPDIR=", 7) != 0) environment.push_back(*variable);
        // By convention the first argument is the program itself; the caller's arguments follow
        // it.
        std::vector<std::string> command = {QM_RUNNER};
        command.insert(command.end(), arguments.begin(), arguments.end());

        // Output goes to files, not pipes, so the child can write any amount without waiting for a
        // reader.
        std::string outPath = root + "/out.txt", errPath = root + "/err.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        RunnerResult result;
        pid_t child = 0;
        // The arrays from `pointers` are temporaries that live until this full expression ends,
        // which is as long as posix_spawn needs them.
        int spawned = posix_spawn(&child, QM_RUNNER, &actions, nullptr, pointers(command).data(),
                                  pointers(environment).data());
        posix_spawn_file_actions_destroy(&actions);
        // posix_spawn returns its error number directly. The caller then sees status -1 and two
        // empty texts.
        if (spawned != 0) return result;
        int status = 0;
        // The files are complete only once the child has ended, so the wait comes before they are
        // read. A child ended by a signal fails WIFEXITED and keeps -1.
        if (waitpid(child, &status, 0) == child && WIFEXITED(status)) result.status = WEXITSTATUS(status);
        result.out = readFile(outPath);
        result.err = readFile(errPath);
        fs::remove(outPath);
        fs::remove(errPath);
        return result;
    }

    // The folders qmhost made under `root` and left there.
    std::vector<std::string> leftFolders() const
    {
        // A directory is listed in no fixed order, so callers should rely on the order only when
        // at most one folder is expected.
        std::vector<std::string> folders;
        for (const auto& entry : fs::directory_iterator(root))
            if (entry.path().filename().string().rfind("qmhost-", 0) == 0) folders.push_back(entry.path().string());
        return folders;
    }

    std::string root;

private:
    // Builds the null-terminated array that posix_spawn takes for arguments and environment. The
    // pointers lead into the given strings, so `texts` must outlive the result and stay unchanged
    // while it is used.
    static std::vector<char*> pointers(std::vector<std::string>& texts)
    {
        std::vector<char*> result;
        for (std::string& text : texts) result.push_back(text.data());
        result.push_back(nullptr);
        return result;
    }
};

// Gives failure messages the child's whole story, since its output files are gone by then.
std::string describe(const RunnerResult& result)
{
    return "exit " + std::to_string(result.status) + "\n--- stdout ---\n" + result.out + "--- stderr ---\n" +
           result.err;
}

struct FailingRun {
    const char* what;
    std::vector<std::string> arguments;  // "ROOT" stands for the test's folder
    int status;
    std::string line;  // the one failure line, or its beginning when it ends in "..."
};

TEST_F(RunnerTest, EveryFailureExitsNonZeroAndIsNamedInOneLine)
{
    // A row pairs one command line with its exact status and failure line. Rows with kUsageError
    // fail on the command line or the events file; rows with kRunFailed fail once the run is under
    // way.
    const FailingRun runs[] = {
        {"bad option", {"--bogus"}, kUsageError, "qmhost: unknown option --bogus (qmhost --help lists the options)"},
        {"missing value", {"--events", "none", "--script"}, kUsageError, "qmhost: option --script needs a value"},
        {"unreadable events file", {"--events-file", "ROOT/missing"}, kUsageError,
         "qmhost: cannot read the events file ROOT/missing: No such file or directory"},
        {"events file that is a folder", {"--events-file", "ROOT"}, kUsageError,
         "qmhost: cannot read the events file ROOT: it is a folder"},
        {"unknown event", {"--events", "menu,bogus"}, kUsageError,
         "qmhost: unknown event bogus (qmhost --help lists the events)"},
        {"unknown key", {"--events", "key:F13"}, kUsageError,
         "qmhost: unknown event key:F13 (qmhost --help lists the events)"},
        {"missing plug-in folder", {"--plugin-dir", "ROOT/nowhere"}, kRunFailed,
         "qmhost: cannot read ROOT/nowhere/Quillmorph.aip"},
        {"script class that does not exist", {"--events", "none", "--script", "com.quillmorph.NoSuchScript"},
         kRunFailed,
         "qmhost: script com.quillmorph.NoSuchScript failed: "
         "java.lang.ClassNotFoundException: com.quillmorph.NoSuchScript"},
        {"script that throws", {"--events", "none", "--script", "java.lang.Object"}, kRunFailed,
         "qmhost: script java.lang.Object failed: java.lang.ClassCastException..."},
        {"no Java runtime", {"--java-home", "ROOT/nojava"}, kRunFailed, "qmhost: Startup answered 'CANT'"},
        {"unknown live effect event", {"--events", "effect:bogus"}, kUsageError,
         "qmhost: unknown event effect:bogus (qmhost --help lists the events)"},
        {"an event at a tool the plug-in did not make", {"--plugin-dir", "ROOT/bare", "--events", "timer,tool"},
         kRunFailed, "qmhost: the plug-in has no tool for tool"},
        {"an event at an annotator the plug-in did not make",
         {"--plugin-dir", "ROOT/bare", "--events", "annotator:invalidate"}, kRunFailed,
         "qmhost: the plug-in has no annotator for annotator:invalidate"},
    };
    // A folder whose Java side makes nothing at start-up.
    qmhost::PluginFolderLayout bare;
    bare.library = QM_PLUGIN_LIBRARY;
    bare.loaderJar = QM_LOADER_JAR;
    bare.coreJar = QM_CORE_JAR;
    // No start-up objects are asked for here, which is why the rows on ROOT/bare find neither tool
    // nor annotator.
    bare.jvmOptions = {"-Djava.awt.headless=true"};
    std::string error;
    // The folder must exist before the loop reaches the rows that name it. An empty result means
    // failure, with the reason in `error`.
    ASSERT_FALSE(qmhost::layOutPluginFolder(root + "/bare", bare, &error).empty()) << error;
    auto withRoot = [&](std::string text) {
        // The search goes on behind the inserted path, so a root that itself contains "ROOT" is
        // not replaced again and again. With root "/tmp/q", "ROOT/bare" becomes "/tmp/q/bare" and
        // the search resumes at 6.
        for (size_t at = text.find("ROOT"); at != std::string::npos; at = text.find("ROOT", at + root.size()))
            text.replace(at, 4, root);
        return text;
    };
    for (const FailingRun& failing : runs) {
        SCOPED_TRACE(failing.what);
        std::vector<std::string> arguments;
        for (const std::string& argument : failing.arguments) arguments.push_back(withRoot(argument));
        RunnerResult result = run(arguments);
        EXPECT_EQ(result.status, failing.status) << describe(result);
        std::vector<std::string> named = failureLines(result.err);
        EXPECT_EQ(named.size(), 1u) << describe(result);
        // With no failure line there is no named[0] to compare. The loop moves on, so the
        // remaining rows are still tried.
        if (named.size() != 1) continue;
        std::string expected = withRoot(failing.line);
        // The size test comes first because `size() - 3` would wrap around for a shorter text.
        bool prefix = expected.size() > 3 && expected.compare(expected.size() - 3, 3, "...") == 0;
        if (prefix) expected.resize(expected.size() - 3);
        // After "..." is cut off, only that much of the actual line is compared, so the rest of
        // the Java exception's message may read as it likes.
        EXPECT_EQ(prefix ? named[0].substr(0, expected.size()) : named[0], expected) << describe(result);
        if (failing.status == kUsageError) {
            EXPECT_EQ(result.out, "") << "a wrong command line runs nothing";
        }
        // ROOT/bare does not count here, because leftFolders looks only at names that begin with
        // "qmhost-".
        EXPECT_EQ(leftFolders(), std::vector<std::string>()) << "the folder it made is removed also after a failure";
    }
}

TEST_F(RunnerTest, WithoutAJavaRuntimeEachAlertIsPrintedOnce)
{
    RunnerResult result = run({"--java-home", root + "/nojava"});
    ASSERT_EQ(result.status, kRunFailed) << describe(result);
    for (const char* alert : {"No JVM of type `server' found", "Unable to create QuillmorphEngine."}) {
        std::vector<std::string> errLines = lines(result.err);
        // Counts whole lines that contain the alert. Zero would mean it was lost, two that it was
        // reported twice.
        long count = std::count_if(errLines.begin(), errLines.end(),
                                   [&](const std::string& line) { return line.find(alert) != std::string::npos; });
        EXPECT_EQ(count, 1) << alert << "\n" << describe(result);
    }
    // The two lines are searched as one text, so they must follow each other directly and both
    // answer 0, although start-up failed.
    EXPECT_NE(result.out.find("Shutdown: 0\nUnload: 0\n"), std::string::npos)
        << "shutdown and unload still reach the plug-in\n" << describe(result);
}

TEST_F(RunnerTest, HelpGoesToStandardOutputAndItsUsageLineNamesEveryOption)
{
    RunnerResult result = run({"--help"});
    EXPECT_EQ(result.status, kSucceeded);
    EXPECT_EQ(result.err, "");
    // The usage lines are those before the first option's own line.
    std::string usage;
    for (const std::string& line : lines(result.out)) {
        // The first line that begins with two blanks and "--" ends the usage part. A usage line
        // that wraps must therefore not begin that way, or the options after it would seem to be
        // missing.
        if (line.rfind("  --", 0) == 0) break;
        usage += line + "\n";
    }
    for (const char* option : {"--plugin-dir DIR", "--plugin LIBRARY", "--java-home DIR", "--script CLASS",
                               "--events LIST", "--events-file FILE", "--keep", "--free-library", "--help"})
        EXPECT_NE(usage.find(option), std::string::npos) << option << "\n" << usage;
    // The line break and the two blanks tie the match to the start of a line, so a mention inside
    // the usage text is not enough.
    EXPECT_NE(result.out.find("\n  --events-file FILE "), std::string::npos) << "each option is described";
}

TEST_F(RunnerTest, TheFirstLineNamesThePluginFolderWhichIsRemovedUnlessKept)
{
    RunnerResult removed = run({"--events", "none"});
    ASSERT_EQ(removed.status, kSucceeded) << describe(removed);
    std::vector<std::string> out = lines(removed.out);
    ASSERT_FALSE(out.empty());
    // The rest of the folder's name is not known beforehand, so only its fixed beginning is
    // compared.
    const std::string prefix = "Plug-in folder: " + root + "/qmhost-";
    EXPECT_EQ(out[0].substr(0, prefix.size()), prefix) << describe(removed);
    EXPECT_NE(out[0].find("(removed at the end; --keep keeps it)"), std::string::npos) << out[0];
    EXPECT_EQ(leftFolders(), std::vector<std::string>());

    RunnerResult kept = run({"--keep", "--events", "none", "--script", "com.quillmorph.ai.ExampleDrawing"});
    ASSERT_EQ(kept.status, kSucceeded) << describe(kept);
    std::vector<std::string> folders = leftFolders();
    // Both runs share one root. Exactly one folder is left because the first run removed its own.
    ASSERT_EQ(folders.size(), 1u) << describe(kept);
    EXPECT_EQ(lines(kept.out)[0], "Plug-in folder: " + folders[0] + " (kept)");
    EXPECT_TRUE(fs::exists(folders[0] + "/example.svg")) << "where the README says the example's drawing is";
    EXPECT_EQ(kept.err, "");
}

// The value after `prefix` on the line that begins with it, up to the next blank; empty when no line does.
std::string wordAfter(const std::string& text, const std::string& prefix)
{
    // The first matching line wins. For the prefix "Tool: " and the line "Tool: 42 Pen" the next
    // blank is at 8, so 8 - 6 = 2 characters are taken: "42". Without a further blank, find gives
    // npos and the huge count makes substr run to the end of the line.
    for (const std::string& line : lines(text))
        if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size(), line.find(' ', prefix.size()) - prefix.size());
    return std::string();
}

TEST_F(RunnerTest, TheRunCommandsEventsReachTheToolEffectAndAnnotatorInitMade)
{
    // No --events is given, so the events are the ones qmhost runs by default.
    RunnerResult result = run({"--script", "com.quillmorph.ai.ExampleDrawing"});
    ASSERT_EQ(result.status, kSucceeded) << describe(result);
    // Handles are not known before the run, so they are read from what init printed and then
    // looked for in the events.
    std::string tool = wordAfter(result.out, "QuillmorphEngine.init: made Tool ");
    std::string effect = wordAfter(result.out, "QuillmorphEngine.init: made LiveEffect ");
    std::string annotator = wordAfter(result.out, "QuillmorphEngine.init: made Annotator ");
    ASSERT_FALSE(tool.empty() || effect.empty() || annotator.empty()) << describe(result);
    // The first text spans two lines: the host's answer must directly follow the Java call it
    // belongs to. The later answers begin with a line break, so they match only at the start of a
    // line.
    for (const std::string& arrived : std::vector<std::string>{"Tool.onHandleEvent " + tool + " AI Tool Mouse Drag 120.0 80.0 128 0\nTool drag: 0\n",
             "LiveEffect.onCalculate " + effect + " ", "\nLive effect go live: 0\n", "Annotator.onDraw " + annotator + " ",
             "\nAnnotation draw: 0\n"})
        EXPECT_NE(result.out.find(arrived), std::string::npos) << arrived << "\n" << describe(result);
    // From the first "--- " on, the output holds the native log. If that mark is absent, substr
    // throws and the test fails.
    std::string log = result.out.substr(result.out.find("--- "));
    EXPECT_EQ(log.find("Exception:"), std::string::npos) << log;
    EXPECT_NE(log.find("handleMessage: AI Live Effect AI Live Effect Go Live"), std::string::npos) << log;
}

TEST_F(RunnerTest, KeyEventsPrintControlCharactersEscaped)
{
    RunnerResult result = run({"--events", "key:Enter,key:Escape,key:Backspace,key:Tab,key:A"});
    ASSERT_EQ(result.status, kSucceeded) << describe(result);
    // What the run printed, up to the native log, whose lines end in CR LF.
    std::string printed = result.out.substr(0, result.out.find("--- "));
    // The cast is needed because iscntrl is undefined for negative values, which a plain char may
    // have.
    for (char c : printed)
        EXPECT_FALSE(std::iscntrl(static_cast<unsigned char>(c)) && c != '\n') << "control character " << int(c);
    // Key-downs: type 7, the virtual key, the character, no modifiers.
    for (const char* keyDown : {"7 13 \\r 0", "7 27 \\u001b 0", "7 8 \\b 0", "7 9 \\t 0", "7 65 a 0"}) {
        // "\\r" in the table is a backslash and a letter, the escaped form expected in print. The
        // closing line break keeps a final 0 from matching the start of a longer number.
        std::string line = std::string("QuillmorphEngine.onHandleKeyEvent ") + keyDown + "\n";
        EXPECT_NE(printed.find(line), std::string::npos) << line << describe(result);
    }
}

TEST_F(RunnerTest, AFreedLibraryStaysMappedWhileTheVmCollectsItsGarbage)
{
    RunnerResult result = run({"--free-library", "--events", "none", "--script", "com.quillmorph.ai.ExampleDrawing"});
    // A jump into unmapped code would end the child by a signal, which `run` reports as -1, so
    // this check covers a crash as well.
    EXPECT_EQ(result.status, kSucceeded) << describe(result);
    // Searched as one text, so the collection must come right after the library was freed.
    EXPECT_NE(result.out.find("Freed the plug-in library: still mapped\n"
                              "Collected the VM's garbage and ran its finalizers\n"),
              std::string::npos)
        << describe(result);
}

}  // namespace
