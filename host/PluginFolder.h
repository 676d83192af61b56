// Lays out a plug-in folder the way the host's installation does: the library, its Logs folder and
// the Java side under Core/Java.
#pragma once

#include <string>
#include <vector>

namespace qmhost {

struct PluginFolderLayout {
    std::string library;                  // the built plug-in, copied in as Quillmorph.aip when given
    bool createLogs = true;               // without Logs, nothing is logged
    std::string loaderJar;                // copied to Core/Java/loader.jar when given
    std::string coreJar;                  // copied to Core/Java/core.jar when given
    std::vector<std::string> jvmOptions;  // written to Core/Java/jvm.ini, one per line
};

// Lays out `folder` (created if missing) and answers the plug-in's path in it, or an empty text with
// the reason in `error`.
std::string layOutPluginFolder(const std::string& folder, const PluginFolderLayout& layout, std::string* error);

// A fresh folder under the system's temporary directory.
std::string makeTemporaryFolder(const std::string& prefix);

}  // namespace qmhost
