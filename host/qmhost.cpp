// qmhost: runs the plug-in in the stand-in host through its life cycle and prints what it logged.
// Each failure is named in one line on standard error; the exit status is 0 when every step
// succeeded, 1 when a step of the run failed and 2 when the command line was wrong.
#include <dlfcn.h>
#include <jni.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "host/ApplicationModel.h"
#include "host/ArtworkModel.h"
#include "host/DialogModel.h"
#include "host/EventModel.h"
#include "host/Host.h"
#include "host/HostHandles.h"
#include "host/PluginFolder.h"
#include "host/ViewModel.h"
#include "host/WindowModel.h"
#include "sdk/AIMessages.h"
#include "sdk/AISuites.h"

namespace {

constexpr int kSucceeded = 0;
constexpr int kRunFailed = 1;
constexpr int kUsageError = 2;

// parseOptions writes these members through the pointers in the option tables. Run keeps a
// reference to the object, not a copy, so it has to outlive the run.
struct Options {
    bool help = false;
    // When set, it wins over `library`: preparePluginFolder uses the folder as it stands and lays
    // nothing out, so `library`, `keep` and kJvmOptions have no effect.
    std::string pluginDir;
    std::string library = QM_PLUGIN_LIBRARY;
    std::string javaHome;
    // A script the Java side runs once the application has started; none when empty.
    std::string script;
    // Host events raised once the application has started, in order.
    std::vector<std::string> events = {"menu",           "timer", "tool",       "effect:go",
                                       "annotator:draw", "key:A", "deactivate", "activate"};
    // The temporary plug-in folder qmhost lays out is removed at the end unless kept.
    bool keep = false;
    // Acted on after the unload step and before the log is printed.
    bool freeLibrary = false;
};

// What the VM runs with inside the host: no display, and host strings read as UTF-8. The Java side
// makes a tool, a live effect and an annotator at start-up, for the events to reach.
const std::vector<std::string> kJvmOptions = {"-Djava.awt.headless=true", "-Dfile.encoding=UTF-8",
                                              "-Dquillmorph.startupObjects=tool,effect,annotator"};

// The option comes first, then JAVA_HOME, then the path fixed at build time. A JAVA_HOME set to
// empty text counts as unset, which is why its first character is tested after the pointer.
std::string javaHome(const Options& options)
{
    if (!options.javaHome.empty()) return options.javaHome;
    const char* fromEnvironment = std::getenv("JAVA_HOME");
    return fromEnvironment && *fromEnvironment ? fromEnvironment : QM_JDK_HOME;
}

// The text repeats the default event list of Options and the names isKnownEvent accepts. Nothing
// ties them together, so a change to either has to be made here as well.
void printUsage()
{
    std::cout << "usage: qmhost [--plugin-dir DIR | --plugin LIBRARY] [--java-home DIR] [--script CLASS]\n"
                 "              [--events LIST | --events-file FILE] [--keep] [--free-library] [--help]\n"
                 "  --plugin-dir DIR    use the plug-in folder DIR (holding Quillmorph.aip) as it is\n"
                 "  --plugin LIBRARY    the plug-in library to lay out in a temporary folder (default: the\n"
                 "                      one built)\n"
                 "  --java-home DIR     the Java runtime the registry names (default: JAVA_HOME, else the\n"
                 "                      JDK found at build time)\n"
                 "  --script CLASS      a Runnable class of the Java side (dotted name) to run in one\n"
                 "                      script execution once the application has started; a script that\n"
                 "                      throws fails the run\n"
                 "  --events LIST       host events to raise after start-up, comma-separated (default:\n"
                 "                      menu,timer,tool,effect:go,annotator:draw,key:A,deactivate,activate;\n"
                 "                      none for an empty list)\n"
                 "  --events-file FILE  the same, one event a line\n"
                 "  --keep              keep the temporary plug-in folder; without it the folder is removed\n"
                 "                      at the end\n"
                 "  --free-library      after unload, free the plug-in library with dlclose and collect the\n"
                 "                      VM's garbage (the library stays mapped: the VM still points into it)\n"
                 "  --help, -h          print this text\n"
                 "  events: menu (a command of a menu item the host makes), timer (a tick of a timer the\n"
                 "  host adds for the plug-in), tool (a mouse drag with the plug-in's first tool),\n"
                 "  effect:edit, effect:go, effect:interpolate, effect:input (the plug-in's first live\n"
                 "  effect: its parameters edited, run on a rectangle, interpolated, asked for its input),\n"
                 "  annotator:draw, annotator:invalidate (the plug-in's first annotator), key:K (K pressed\n"
                 "  and released: a letter, a digit, Enter, Backspace, Tab, Space or Escape), activate,\n"
                 "  deactivate (the application). In a folder qmhost lays out, the Java side makes a\n"
                 "  tool, a live effect and an annotator at start-up.\n"
                 "The first line names the plug-in folder, where scripts write their files. Each failure\n"
                 "is named in one line on standard error; the exit status is 0 when every step succeeded,\n"
                 "1 when one failed and 2 for a wrong command line.\n";
}

// Cuts the text at the separator and trims each piece, so " menu , key:A ,,none" with a comma
// gives "menu" and "key:A". Spaces inside a name stay. Trimming also takes off the carriage return
// that a file with Windows line ends leaves on each line.
std::vector<std::string> splitEvents(const std::string& text, char separator)
{
    std::vector<std::string> events;
    std::stringstream stream(text);
    for (std::string event; std::getline(stream, event, separator);) {
        while (!event.empty() && std::isspace(static_cast<unsigned char>(event.back()))) event.pop_back();
        while (!event.empty() && std::isspace(static_cast<unsigned char>(event.front()))) event.erase(0, 1);
        // "none" is dropped wherever it stands: alone it yields the empty list, and "menu,none"
        // yields just "menu".
        if (!event.empty() && event != "none") events.push_back(event);
    }
    return events;
}

// On failure `events` keeps what it held and `cause` says why. An empty file is no failure: it
// gives an empty list, so no events are raised.
bool readEventsFile(const std::string& path, std::vector<std::string>* events, std::string* cause)
{
    std::error_code ignored;
    // Opening a folder for reading can succeed on POSIX systems and then yield no text, which
    // would pass for an empty list. The error_code form does not throw; a path that does not exist
    // gives false here and is reported by the open below.
    if (std::filesystem::is_directory(path, ignored)) {
        *cause = "cannot read the events file " + path + ": it is a folder";
        return false;
    }
    std::ifstream file(path);
    if (!file) {
        *cause = "cannot read the events file " + path + ": " + std::strerror(errno);
        return false;
    }
    // The extra parentheses around the first argument make this a variable; without them the line
    // would declare a function.
    std::string contents((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    *events = splitEvents(contents, '\n');
    return true;
}

// The virtual key a key name stands for, or 0.
int virtualKeyOf(const std::string& name)
{
    // The virtual key of a letter or digit is the ASCII code of its upper-case form: "a" and "A"
    // both give 65 (0x41), and "7" gives 55 (0x37).
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
        return std::toupper(static_cast<unsigned char>(name[0]));
    // These names must match exactly, case included: "enter" gives 0, and isKnownEvent then turns
    // the event down.
    const std::pair<const char*, int> named[] = {{"Backspace", 0x08}, {"Tab", 0x09},   {"Enter", 0x0D},
                                                 {"Escape", 0x1B},    {"Space", 0x20}};
    for (const auto& key : named)
        if (name == key.first) return key.second;
    return 0;
}

constexpr char kKeyEventPrefix[] = "key:";

// Searching backwards from position 0 can match only at the very start, so this is a prefix test.
// A bare "key:" passes it too; its empty key name then maps to 0 in isKnownEvent.
bool isKeyEvent(const std::string& event) { return event.rfind(kKeyEventPrefix, 0) == 0; }

// The events raised at what the plug-in made, each with the name its answer is printed under.
struct ObjectEvent {
    // As written in the event list.
    const char* name;
    // Printed before the plug-in's answer, and part of the failure text when that answer is not 0.
    const char* step;
};
// The table that holds an event decides which of the plug-in's object lists raiseObjectEvent looks
// in. A new row also needs its own posting line there; without one the loop would run with nothing
// posted for it.
const ObjectEvent kToolEvents[] = {{"tool", "Tool drag"}};
const ObjectEvent kEffectEvents[] = {{"effect:edit", "Live effect edit"},
                                     {"effect:go", "Live effect go live"},
                                     {"effect:interpolate", "Live effect interpolate"},
                                     {"effect:input", "Live effect input type"}};
const ObjectEvent kAnnotatorEvents[] = {{"annotator:draw", "Annotation draw"},
                                        {"annotator:invalidate", "Annotation invalidate"}};

// The array length is deduced, so a table can grow without a count to update. The result points
// into the table itself and is null when the name is not there, which lets the callers try one
// table after another.
template <size_t N>
const ObjectEvent* findEvent(const ObjectEvent (&events)[N], const std::string& name)
{
    for (const ObjectEvent& event : events)
        if (name == event.name) return &event;
    return nullptr;
}

// parseOptions lets nothing else through, and raiseEvent relies on that: whatever is not an object
// event, menu, timer or a key is taken there for activate or deactivate.
bool isKnownEvent(const std::string& event)
{
    if (isKeyEvent(event)) return virtualKeyOf(event.substr(std::strlen(kKeyEventPrefix))) != 0;
    if (findEvent(kToolEvents, event) || findEvent(kEffectEvents, event) || findEvent(kAnnotatorEvents, event))
        return true;
    return event == "menu" || event == "timer" || event == "activate" || event == "deactivate";
}

// An option's spelling with a pointer to the Options member it sets; the member's type tells
// whether the option stands alone or takes a value.
template <class T>
using OptionRow = std::pair<const char*, T Options::*>;

// Options without a value: naming one sets its member to true. A new flag needs just a row here
// and its line in the usage text.
const OptionRow<bool> kFlagOptions[] = {{"--keep", &Options::keep}, {"--free-library", &Options::freeLibrary}};
// Options that take the next argument as their value. --events and --events-file are not here
// because their value is parsed into a list.
const OptionRow<std::string> kTextOptions[] = {
    {"--plugin-dir", &Options::pluginDir},
    {"--plugin", &Options::library},
    {"--java-home", &Options::javaHome},
    {"--script", &Options::script},
};

// The member an option of the table sets, or null when the table does not hold the option.
template <class T, size_t N>
T Options::*memberOf(const OptionRow<T> (&table)[N], const std::string& option)
{
    for (const OptionRow<T>& row : table)
        if (option == row.first) return row.second;
    return nullptr;
}

// Reads the command line; false with the cause in `cause`.
bool parseOptions(int argc, char** argv, Options* options, std::string* cause)
{
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            // Help ends the reading at once, so later arguments and the event names go unchecked.
            // A wrong argument before it is still an error.
            options->help = true;
            return true;
        }
        if (bool Options::*flag = memberOf(kFlagOptions, argument)) {
            options->*flag = true;
            continue;
        }
        std::string Options::*text = memberOf(kTextOptions, argument);
        // Tested before the check for a value, so that a misspelled option at the end of the line
        // is reported as unknown and not as lacking its value.
        if (!text && argument != "--events" && argument != "--events-file") {
            *cause = "unknown option " + argument + " (qmhost --help lists the options)";
            return false;
        }
        if (i + 1 >= argc) {
            *cause = "option " + argument + " needs a value";
            return false;
        }
        // The next argument is taken whatever it looks like: "--script --keep" sets the script to
        // "--keep" and leaves `keep` false.
        std::string value = argv[++i];
        if (text) {
            options->*text = value;
        } else if (argument == "--events") {
            // Replaces the list, defaults included. When event options are repeated, the last one
            // wins.
            options->events = splitEvents(value, ',');
        } else if (!readEventsFile(value, &options->events, cause)) {
            return false;
        }
    }
    // Checked once the whole line is read, so just the list that will be used counts: unknown
    // names in a list that a later option replaced go unnoticed.
    for (const std::string& event : options->events) {
        if (!isKnownEvent(event)) {
            *cause = "unknown event " + event + " (qmhost --help lists the events)";
            return false;
        }
    }
    return true;
}

// A result can pack four characters, the highest byte first. 0x41424344 shifted by 24, 16, 8 and 0
// gives A, B, C and D and prints as 'ABCD' in quotes. When a byte is not printable the number is
// shown: 5 has the bytes 0, 0, 0, 5 and prints as 5.
std::string describeResult(ASErr result)
{
    char code[5];
    for (int i = 0; i < 4; ++i) code[i] = static_cast<char>((static_cast<uint32_t>(result) >> (24 - 8 * i)) & 0xFF);
    code[4] = '\0';
    bool printable = result != 0;
    for (int i = 0; i < 4; ++i) printable = printable && std::isprint(static_cast<unsigned char>(code[i]));
    return printable ? "'" + std::string(code) + "'" : std::to_string(result);
}

// The main thread's environment in the VM the plug-in started, or null when none runs.
JNIEnv* attachToVm()
{
    using GetCreatedJavaVMs = jint (*)(JavaVM**, jsize, jsize*);
    // Looked up at run time, so qmhost needs no link to the VM's library. The result is null when
    // no library in the global scope offers the function.
    auto getCreated = reinterpret_cast<GetCreatedJavaVMs>(dlsym(RTLD_DEFAULT, "JNI_GetCreatedJavaVMs"));
    JavaVM* vm = nullptr;
    jsize count = 0;
    void* environment = nullptr;
    // The order matters: with no VM running the call can succeed with a count of 0 and `vm` still
    // null, so the count is tested before `vm` is used. Attaching a thread that is already
    // attached just hands back its environment.
    if (!getCreated || getCreated(&vm, 1, &count) != JNI_OK || count == 0 ||
        vm->AttachCurrentThread(&environment, nullptr) != JNI_OK)
        return nullptr;
    return static_cast<JNIEnv*>(environment);
}

// A pending Java exception as one line, cleared; empty when none is pending.
std::string takeException(JNIEnv* env)
{
    jthrowable thrown = env->ExceptionOccurred();
    if (!thrown) return std::string();
    // Has to come before the lookups below, since JNI does not allow them while an exception is
    // pending. `thrown` still holds the object.
    env->ExceptionClear();
    jclass object = env->FindClass("java/lang/Object");
    jmethodID toString = env->GetMethodID(object, "toString", "()Ljava/lang/String;");
    auto text = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
    // Stays as it is when toString itself throws or returns null.
    std::string line = "a Java exception";
    if (!env->ExceptionCheck() && text) {
        const char* chars = env->GetStringUTFChars(text, nullptr);
        line = chars;
        env->ReleaseStringUTFChars(text, chars);
    }
    env->ExceptionClear();
    // A native thread that does not return to Java keeps its local references until it detaches,
    // so they are released by hand.
    for (jobject local : {static_cast<jobject>(text), static_cast<jobject>(object), static_cast<jobject>(thrown)})
        if (local) env->DeleteLocalRef(local);
    return line;
}

// One run of the plug-in through its life cycle.
class Run {
public:
    explicit Run(const Options& options) : options_(options) {}
    int execute();

private:
    std::string preparePluginFolder();
    void fail(const std::string& cause);
    // Prints the plug-in's answer to a step; one that is not 0 fails the run. True for 0.
    bool step(const std::string& name, ASErr answer);
    void runScript(const std::string& className);
    void raiseEvent(const std::string& event);
    // Raises an event at the first of the plug-in's objects of a kind; false when it has none.
    bool raiseObjectEvent(const std::string& event);
    void deliver(const char* step);
    void freeLibrary(const std::string& plugin);
    void printLog(const std::string& plugin) const;
    int finish();

    const Options& options_;
    std::string madeFolder_;  // the temporary folder qmhost laid out, if any
    bool failed_ = false;
};

// Reports and carries on: the caller decides whether to stop. Nothing sets the flag back, so one
// failure makes the exit status 1 however the later steps go.
void Run::fail(const std::string& cause)
{
    std::cerr << "qmhost: " << cause << std::endl;
    failed_ = true;
}

bool Run::step(const std::string& name, ASErr answer)
{
    std::cout << name << ": " << describeResult(answer) << std::endl;
    if (answer != kNoErr) fail(name + " answered " + describeResult(answer));
    return answer == kNoErr;
}

// The plug-in's path; prints where the run's output goes as its first line.
std::string Run::preparePluginFolder()
{
    if (!options_.pluginDir.empty()) {
        std::cout << "Plug-in folder: " << options_.pluginDir << " (as given)" << std::endl;
        return options_.pluginDir + "/Quillmorph.aip";
    }
    // Stored before anything is laid out, so that finish() also removes the folder when the layout
    // fails halfway.
    madeFolder_ = qmhost::makeTemporaryFolder("qmhost");
    if (madeFolder_.empty()) {
        fail(std::string("cannot create a temporary folder: ") + std::strerror(errno));
        return std::string();
    }
    std::cout << "Plug-in folder: " << madeFolder_
              << (options_.keep ? " (kept)" : " (removed at the end; --keep keeps it)") << std::endl;
    qmhost::PluginFolderLayout layout;
    layout.library = options_.library;
    layout.loaderJar = QM_LOADER_JAR;
    layout.coreJar = QM_CORE_JAR;
    layout.jvmOptions = kJvmOptions;
    std::string error;
    std::string plugin = qmhost::layOutPluginFolder(madeFolder_, layout, &error);
    if (plugin.empty()) fail(error);
    return plugin;
}

// The Java side's script runner's answer to the class ("done", or what the script threw), or an
// empty text with the cause.
std::string callScriptRunner(JNIEnv* env, const std::string& className, std::string* cause)
{
    // Room for five references made here (the loader, two strings, the engine and the answer) and
    // three in takeException (the exception, its class lookup and its text). A further local
    // reference needs a larger number.
    constexpr jint kLocals = 8;
    if (env->PushLocalFrame(kLocals) != JNI_OK) {
        *cause = takeException(env);
        return std::string();
    }
    // Each call is made only when the one before it succeeded: none runs with an exception pending.
    jclass loader = env->FindClass("com/quillmorph/loader/Loader");
    jmethodID loadClass =
        loader ? env->GetStaticMethodID(loader, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;") : nullptr;
    auto engine = loadClass ? static_cast<jclass>(env->CallStaticObjectMethod(
                                  loader, loadClass, env->NewStringUTF("com/quillmorph/QuillmorphEngine")))
                            : nullptr;
    // A failed lookup leaves null, which passes down the chain to `answer`; the exception behind
    // it stays pending until takeException below.
    jmethodID run =
        engine ? env->GetStaticMethodID(engine, "runScript", "(Ljava/lang/String;)Ljava/lang/String;") : nullptr;
    jstring script = run ? env->NewStringUTF(className.c_str()) : nullptr;
    auto answer = script ? static_cast<jstring>(env->CallStaticObjectMethod(engine, run, script)) : nullptr;
    std::string text;
    if (answer) {
        const char* chars = env->GetStringUTFChars(answer, nullptr);
        text = chars;
        env->ReleaseStringUTFChars(answer, chars);
    }
    *cause = takeException(env);
    if (cause->empty() && !answer) *cause = "the Java side has no script runner";
    // Frees the frame's references together. `text` and `cause` are C++ copies by now, so they
    // survive it.
    env->PopLocalFrame(nullptr);
    return cause->empty() ? text : std::string();
}

// Has the Java side run the script class, as its own script runner would.
void Run::runScript(const std::string& className)
{
    JNIEnv* env = attachToVm();
    if (!env) return fail("no Java VM to run " + className + " in");
    std::string cause;
    std::string answer = callScriptRunner(env, className, &cause);
    std::cout << "Script " << className << ": " << (answer.empty() ? "not run" : answer) << std::endl;
    // Only "done" counts as success. Either failure marks the run, yet the events that follow are
    // still raised.
    if (answer.empty()) fail("script " + className + " not run: " + cause);
    else if (answer != "done") fail("script " + className + " failed: " + answer);
}

// Runs the host's loop, printing each of the plug-in's answers under the step's name.
void Run::deliver(const char* step)
{
    // Goes through all the answers even after one has failed, and prints nothing when there are
    // none. `this->` is needed because the parameter hides the method of the same name.
    for (ASErr answer : qmhost::Host::instance().runPendingEvents()) this->step(step, answer);
}

// The art a live effect runs on: a rectangle in a document of its own, made once.
uint32_t effectSourceArt()
{
    // The static runs its initializer on the first call, so effect:go and effect:input share one
    // rectangle however often they are raised.
    static uint32_t art = [] {
        qmhost::ArtworkModel& artwork = qmhost::artwork();
        uint32_t document = artwork.newDocument("Live effect");
        uint32_t layer = artwork.newLayer(document, "Layer 1");
        return artwork.newRectangle(artwork.findLayer(layer)->groupArt, RealRect{20, 80, 120, 10});
    }();
    return art;
}

bool Run::raiseObjectEvent(const std::string& event)
{
    constexpr RealPoint kDragPoint = {120, 80};
    constexpr int16_t kHalfPressure = 128;
    constexpr uint16_t kNoModifiers = 0;
    const ObjectEvent* found = nullptr;
    std::vector<uint32_t> own;
    const char* kind = nullptr;
    if ((found = findEvent(kToolEvents, event))) {
        own = qmhost::pluginTools();
        kind = "tool";
    } else if ((found = findEvent(kEffectEvents, event))) {
        own = qmhost::pluginLiveEffects();
        kind = "live effect";
    } else if ((found = findEvent(kAnnotatorEvents, event))) {
        own = qmhost::pluginAnnotators();
        kind = "annotator";
    } else {
        // Not an object event: raiseEvent goes on to its own kinds.
        return false;
    }
    if (own.empty()) {
        fail(std::string("the plug-in has no ") + kind + " for " + event);
        // True although the run has failed, because the event was recognised. With false,
        // raiseEvent would fall through to its last branch and post a deactivation instead.
        return true;
    }
    uint32_t object = own.front();
    if (event == "tool") qmhost::postToolEvent(object, kToolMouseDragSelector, kDragPoint, kHalfPressure, kNoModifiers);
    if (event == "effect:edit") qmhost::postLiveEffectEdit(object, true);
    if (event == "effect:go") qmhost::postLiveEffectGoLive(object, effectSourceArt());
    if (event == "effect:interpolate") qmhost::postLiveEffectInterpolate(object);
    if (event == "effect:input") qmhost::postLiveEffectInputType(object, effectSourceArt());
    if (event == "annotator:draw") {
        // With no current document, 0 is passed as the view.
        uint32_t document = qmhost::artwork().currentDocument();
        qmhost::postAnnotationDraw(object, document ? qmhost::activeView(document) : 0);
    }
    if (event == "annotator:invalidate") qmhost::postAnnotationInvalidate(object);
    deliver(found->step);
    return true;
}

// Raises one host event and runs the host's loop until it is delivered.
void Run::raiseEvent(const std::string& event)
{
    qmhost::Host& host = qmhost::Host::instance();
    if (raiseObjectEvent(event)) return;
    if (event == "menu") {
        // Made on the first menu event; later ones send the command of the same item.
        static uint32_t item = qmhost::dialogs().newMenuItem(qmhost::dialogs().newMenuGroup("Quillmorph"), "Run");
        AIMenuMessage message{};
        message.menuItem = qmhost::handleFromId<AIMenuItemHandle>(item);
        host.postRecord(kAIMenuCaller, kAIGoSelector, message);
        deliver("Menu command");
    } else if (event == "timer") {
        // Added on the first timer event, so repeated events do not pile up timers.
        static uint32_t timer = qmhost::addPluginTimer("qmhost", 1);
        (void)timer;
        qmhost::postTimerTicks();
        deliver("Timer tick");
    } else if (isKeyEvent(event)) {
        std::string name = event.substr(std::strlen(kKeyEventPrefix));
        int key = virtualKeyOf(name);
        // Both messages are queued before the loop runs; a failed press skips the release. Only
        // the number of dispatched messages is printed, so what the plug-in makes of the key does
        // not affect the exit status.
        if (!qmhost::pressKey(key) || !qmhost::releaseKey(key)) return fail("the host could not raise " + event);
        std::cout << "Key " << name << ": " << qmhost::pumpMessages().dispatched << " messages" << std::endl;
    } else {
        // Just "activate" and "deactivate" are left here, and the "d" added below turns them into
        // "activated" and "deactivated".
        qmhost::postActivation(event == "activate");
        std::cout << "Application " << event << "d: " << qmhost::pumpMessages().dispatched << " messages" << std::endl;
    }
}

// What a host that frees the library meets: the library stays, and the VM's finalizers still find
// their natives.
void Run::freeLibrary(const std::string& plugin)
{
    std::string error;
    if (!qmhost::Host::instance().freePluginLibrary(&error)) return fail("cannot free the plug-in library: " + error);
    // RTLD_NOLOAD gives a handle only if the library is still in the process and does not load it
    // again. A handle obtained this way adds a reference, which the dlclose below gives back.
    void* mapped = dlopen(plugin.c_str(), RTLD_NOLOAD | RTLD_NOW);
    std::cout << "Freed the plug-in library: " << (mapped ? "still mapped" : "unmapped") << std::endl;
    if (!mapped) return fail("the plug-in library left the process while the VM points into it");
    dlclose(mapped);
    JNIEnv* env = attachToVm();
    // Without a VM there is no garbage to collect, which is not a failure.
    if (!env) return;
    jclass system = env->FindClass("java/lang/System");
    // In this order: the collection finds the unreachable objects whose finalizers the second call
    // then runs.
    for (const char* method : {"gc", "runFinalization"})
        env->CallStaticVoidMethod(system, env->GetStaticMethodID(system, method, "()V"));
    std::string thrown = takeException(env);
    env->DeleteLocalRef(system);
    if (!thrown.empty()) return fail("collecting the VM's garbage threw " + thrown);
    std::cout << "Collected the VM's garbage and ran its finalizers" << std::endl;
}

void Run::printLog(const std::string& plugin) const
{
    // Keeps the path up to and including its last slash: "/tmp/q/Quillmorph.aip" gives
    // "/tmp/q/Logs/native.log". Without a slash, npos + 1 wraps to 0 and the path is relative to
    // the working directory.
    std::string logPath = plugin.substr(0, plugin.rfind('/') + 1) + "Logs/native.log";
    std::ifstream log(logPath, std::ios::binary);
    std::cout << "--- " << logPath << " ---\n";
    // A missing log is mentioned in the output but does not fail the run.
    if (!log) {
        std::cout << "(no log)\n";
        return;
    }
    std::stringstream contents;
    // Inserting an empty file's buffer sets the target stream's fail bit. Going through a string
    // stream keeps that off std::cout, which would otherwise drop what is printed later.
    contents << log.rdbuf();
    std::cout << contents.str() << std::flush;
}

int Run::finish()
{
    // A folder given with --plugin-dir leaves madeFolder_ empty and so is not removed.
    if (!madeFolder_.empty() && !options_.keep) {
        std::error_code failure;
        std::filesystem::remove_all(madeFolder_, failure);
        if (failure) fail("cannot remove " + madeFolder_ + ": " + failure.message());
    }
    // Read after the removal, because a folder that cannot be removed fails the run too.
    return failed_ ? kRunFailed : kSucceeded;
}

int Run::execute()
{
    std::string plugin = preparePluginFolder();
    // Through finish() even here, since the temporary folder may already exist.
    if (plugin.empty()) return finish();
    qmhost::Host& host = qmhost::Host::instance();
    // Before the plug-in is loaded, so that the entries are there when its code first runs.
    host.fillJavaRegistry(javaHome(options_));
    std::string error;
    if (!host.loadPlugin(plugin, &error)) {
        fail(error);
        return finish();
    }
    std::cout << "Loaded " << plugin << std::endl;
    // A failed start-up skips the notifier, and then the script and the events as well.
    bool started = step("Startup", host.startup()) &&
                   step("Application started", host.fireNotifier(kAIApplicationStartedNotifier));
    if (started) {
        if (!options_.script.empty()) runScript(options_.script);
        for (const std::string& event : options_.events) raiseEvent(event);
    }
    // As at a host's quit: shutdown and unload reach also a plug-in whose start-up failed.
    step("Shutdown", host.shutdown());
    step("Unload", host.unload());
    if (options_.freeLibrary) freeLibrary(plugin);
    // After unload and the freeing, so that what they logged is included, and before finish(),
    // which may delete the folder holding the log.
    printLog(plugin);
    return finish();
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    std::string cause;
    // A wrong command line ends here, before a folder is made or the plug-in is loaded.
    if (!parseOptions(argc, argv, &options, &cause)) {
        std::cerr << "qmhost: " << cause << std::endl;
        return kUsageError;
    }
    if (options.help) {
        printUsage();
        return kSucceeded;
    }
    return Run(options).execute();
}
