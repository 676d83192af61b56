// qmhost: runs the plug-in in the stand-in host through its life cycle and prints what it logged.
#include <cctype>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "host/Host.h"
#include "host/PluginFolder.h"
#include "sdk/AISuites.h"

namespace {

struct Options {
    std::string pluginDir;
    std::string library = QM_PLUGIN_LIBRARY;
    std::string javaHome;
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
                 "                     JDK found at build time)\n";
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

ASErr report(const char* step, ASErr result)
{
    std::cout << step << ": " << describeResult(result) << std::endl;
    return result;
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
    report("Shutdown", host.shutdown());
    report("Unload", host.unload());
    printAlerts();
    printLog(plugin);
    return 0;
}
