// qmhost: runs the plug-in in the stand-in host through its life cycle and prints what it logged.
#include <dlfcn.h>
#include <jni.h>

#include <cctype>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "host/ApplicationModel.h"
#include "host/ArtworkModel.h"
#include "host/DialogModel.h"
#include "host/Host.h"
#include "host/HostHandles.h"
#include "host/PluginFolder.h"
#include "host/WindowModel.h"
#include "sdk/AIMessages.h"
#include "sdk/AISuites.h"

namespace {

struct Options {
    std::string pluginDir;
    std::string library = QM_PLUGIN_LIBRARY;
    std::string javaHome;
    // A script the Java side runs once the application has started; none when empty.
    std::string script;
    // Host events raised once the application has started, in order.
    std::vector<std::string> events = {"menu", "timer", "key:A", "deactivate", "activate"};
};

// What the VM runs with inside the host: no display, and host strings read as UTF-8.
const std::vector<std::string> kJvmOptions = {"-Djava.awt.headless=true", "-Dfile.encoding=UTF-8"};

std::string javaHome(const Options& options)
{
    if (!options.javaHome.empty()) return options.javaHome;
    const char* fromEnvironment = std::getenv("JAVA_HOME");
    return fromEnvironment && *fromEnvironment ? fromEnvironment : QM_JDK_HOME;
}

void printUsage()
{
    std::cerr << "usage: qmhost [--plugin-dir DIR] [--plugin LIBRARY] [--java-home DIR]\n"
                 "  --plugin-dir DIR   use the plug-in folder DIR (holding Quillmorph.aip) as it is\n"
                 "  --plugin LIBRARY   the plug-in library to lay out in a temporary folder\n"
                 "  --java-home DIR    the Java runtime the registry names (default: JAVA_HOME, else the\n"
                 "                     JDK found at build time)\n"
                 "  --events LIST      host events to raise after start-up, comma-separated (default:\n"
                 "                     menu,timer,key:A,deactivate,activate; none for an empty list)\n"
                 "  --events-file FILE the same, one event a line\n"
                 "  --script CLASS     a Runnable class of the Java side (dotted name) to run in one\n"
                 "                     script execution once the application has started\n"
                 "  events: menu (a command of a menu item the host makes), timer (a tick of a timer the\n"
                 "  host adds for the plug-in), key:K (K pressed and released: a letter, a digit, Enter,\n"
                 "  Backspace, Tab, Space or Escape), activate, deactivate (the application)\n";
}

std::vector<std::string> splitEvents(const std::string& text, char separator)
{
    std::vector<std::string> events;
    std::stringstream stream(text);
    for (std::string event; std::getline(stream, event, separator);) {
        while (!event.empty() && std::isspace(static_cast<unsigned char>(event.back()))) event.pop_back();
        while (!event.empty() && std::isspace(static_cast<unsigned char>(event.front()))) event.erase(0, 1);
        if (!event.empty() && event != "none") events.push_back(event);
    }
    return events;
}

bool parseOptions(int argc, char** argv, Options* options)
{
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        bool hasValue = i + 1 < argc;
        if (argument == "--plugin-dir" && hasValue) {
            options->pluginDir = argv[++i];
        } else if (argument == "--plugin" && hasValue) {
            options->library = argv[++i];
        } else if (argument == "--java-home" && hasValue) {
            options->javaHome = argv[++i];
        } else if (argument == "--script" && hasValue) {
            options->script = argv[++i];
        } else if (argument == "--events" && hasValue) {
            options->events = splitEvents(argv[++i], ',');
        } else if (argument == "--events-file" && hasValue) {
            std::ifstream file(argv[++i]);
            if (!file) return false;
            std::stringstream contents;
            contents << file.rdbuf();
            options->events = splitEvents(contents.str(), '\n');
        } else {
            return false;
        }
    }
    return true;
}

std::string describeResult(ASErr result)
{
    char code[5];
    for (int i = 0; i < 4; ++i) code[i] = static_cast<char>((static_cast<uint32_t>(result) >> (24 - 8 * i)) & 0xFF);
    code[4] = '\0';
    bool printable = result != 0;
    for (int i = 0; i < 4; ++i) printable = printable && std::isprint(static_cast<unsigned char>(code[i]));
    return printable ? "'" + std::string(code) + "'" : std::to_string(result);
}

ASErr report(const std::string& step, ASErr result)
{
    std::cout << step << ": " << describeResult(result) << std::endl;
    return result;
}

// The virtual key a key name stands for, or 0.
int virtualKeyOf(const std::string& name)
{
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
        return std::toupper(static_cast<unsigned char>(name[0]));
    const std::pair<const char*, int> named[] = {{"Backspace", 0x08}, {"Tab", 0x09},   {"Enter", 0x0D},
                                                 {"Escape", 0x1B},    {"Space", 0x20}};
    for (const auto& key : named)
        if (name == key.first) return key.second;
    return 0;
}

// Has the Java side run the script class, as its own script runner would.
void runScript(const std::string& className)
{
    using GetCreatedJavaVMs = jint (*)(JavaVM**, jsize, jsize*);
    auto getCreated = reinterpret_cast<GetCreatedJavaVMs>(dlsym(RTLD_DEFAULT, "JNI_GetCreatedJavaVMs"));
    JavaVM* vm = nullptr;
    jsize count = 0;
    void* environment = nullptr;
    if (!getCreated || getCreated(&vm, 1, &count) != JNI_OK || count == 0 ||
        vm->AttachCurrentThread(&environment, nullptr) != JNI_OK) {
        std::cerr << "qmhost: no Java VM to run " << className << " in\n";
        return;
    }
    JNIEnv* env = static_cast<JNIEnv*>(environment);
    jclass loader = env->FindClass("com/quillmorph/loader/Loader");
    jmethodID loadClass = loader ? env->GetStaticMethodID(loader, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;") : nullptr;
    jstring engineName = env->NewStringUTF("com/quillmorph/QuillmorphEngine");
    auto engine = loadClass ? static_cast<jclass>(env->CallStaticObjectMethod(loader, loadClass, engineName)) : nullptr;
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        engine = nullptr;
    }
    jmethodID run = engine ? env->GetStaticMethodID(engine, "runScript", "(Ljava/lang/String;)Ljava/lang/String;") : nullptr;
    jstring script = env->NewStringUTF(className.c_str());
    auto answer = run ? static_cast<jstring>(env->CallStaticObjectMethod(engine, run, script)) : nullptr;
    if (env->ExceptionCheck()) env->ExceptionDescribe();
    const char* text = answer ? env->GetStringUTFChars(answer, nullptr) : nullptr;
    std::cout << "Script " << className << ": " << (text ? text : "not run") << std::endl;
    if (text) env->ReleaseStringUTFChars(answer, text);
    for (jobject local : {static_cast<jobject>(answer), static_cast<jobject>(script), static_cast<jobject>(engine),
                          static_cast<jobject>(engineName), static_cast<jobject>(loader)})
        if (local) env->DeleteLocalRef(local);
}

void reportEach(const std::string& event, const std::vector<ASErr>& answers)
{
    for (ASErr answer : answers) report(event, answer);
}

// Raises one host event and runs the host's loop until it is delivered; false for an unknown one.
bool raiseEvent(const std::string& event)
{
    qmhost::Host& host = qmhost::Host::instance();
    if (event == "menu") {
        static uint32_t item = qmhost::dialogs().newMenuItem(qmhost::dialogs().newMenuGroup("Quillmorph"), "Run");
        AIMenuMessage message{};
        message.menuItem = qmhost::handleFromId<AIMenuItemHandle>(item);
        host.postRecord(kAIMenuCaller, kAIGoSelector, message);
        reportEach("Menu command", host.runPendingEvents());
    } else if (event == "timer") {
        static uint32_t timer = qmhost::addPluginTimer("qmhost", 1);
        (void)timer;
        qmhost::postTimerTicks();
        reportEach("Timer tick", host.runPendingEvents());
    } else if (event.rfind("key:", 0) == 0) {
        int key = virtualKeyOf(event.substr(4));
        if (!key || !qmhost::pressKey(key) || !qmhost::releaseKey(key)) return false;
        std::cout << "Key " << event.substr(4) << ": " << qmhost::pumpMessages().dispatched << " messages" << std::endl;
    } else if (event == "activate" || event == "deactivate") {
        qmhost::postActivation(event == "activate");
        std::cout << "Application " << event << "d: " << qmhost::pumpMessages().dispatched << " messages" << std::endl;
    } else {
        return false;
    }
    return true;
}

std::string pluginPath(const Options& options, std::string* error)
{
    if (!options.pluginDir.empty()) return options.pluginDir + "/Quillmorph.aip";
    std::string folder = qmhost::makeTemporaryFolder("qmhost");
    if (folder.empty()) {
        *error = "cannot create a temporary folder";
        return folder;
    }
    qmhost::PluginFolderLayout layout;
    layout.library = options.library;
    layout.loaderJar = QM_LOADER_JAR;
    layout.coreJar = QM_CORE_JAR;
    layout.jvmOptions = kJvmOptions;
    return qmhost::layOutPluginFolder(folder, layout, error);
}

void printLog(const std::string& plugin)
{
    std::string logPath = plugin.substr(0, plugin.rfind('/') + 1) + "Logs/native.log";
    std::ifstream log(logPath, std::ios::binary);
    std::cout << "--- " << logPath << " ---\n";
    if (!log) {
        std::cout << "(no log)\n";
        return;
    }
    std::stringstream contents;
    contents << log.rdbuf();
    std::cout << contents.str();
}

void printAlerts()
{
    for (const qmhost::Alert& alert : qmhost::Host::instance().alerts())
        std::cerr << (alert.kind == qmhost::Alert::kError ? "error alert: " : "alert: ") << alert.text << '\n';
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        printUsage();
        return 0;
    }
    if (!parseOptions(argc, argv, &options)) {
        printUsage();
        return 2;
    }
    std::string error;
    std::string plugin = pluginPath(options, &error);
    qmhost::Host& host = qmhost::Host::instance();
    host.fillJavaRegistry(javaHome(options));
    if (plugin.empty() || !host.loadPlugin(plugin, &error)) {
        std::cerr << "qmhost: " << error << '\n';
        return 1;
    }
    std::cout << "Loaded " << plugin << '\n';
    if (report("Startup", host.startup()) != kNoErr) {
        printAlerts();
        printLog(plugin);
        return 1;
    }
    report("Application started", host.fireNotifier(kAIApplicationStartedNotifier));
    if (!options.script.empty()) runScript(options.script);
    for (const std::string& event : options.events) {
        if (!raiseEvent(event)) std::cerr << "qmhost: unknown event " << event << '\n';
    }
    report("Shutdown", host.shutdown());
    report("Unload", host.unload());
    printAlerts();
    printLog(plugin);
    return 0;
}
