/*
 * Builds the folder a plug-in is loaded from, on disk, for a caller who supplies the built pieces.
 * Directories come first, then the copies, then the options file, and the first failure ends the
 * work with its reason in the error text. What was made before a failure stays on disk.
 */
#include "host/PluginFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace qmhost {

namespace fs = std::filesystem;

namespace {

bool copyInto(const std::string& from, const fs::path& to, std::string* error)
{
    std::error_code failure;
    // An existing file is replaced, so laying out the same folder again refreshes its pieces.
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, failure);
    if (failure) *error = "cannot copy " + from + " to " + to.string() + ": " + failure.message();
    return !failure;
}

bool writeJvmOptions(const fs::path& file, const std::vector<std::string>& options, std::string* error)
{
    std::ofstream out(file, std::ios::binary);
    for (const std::string& option : options) out << option << '\n';
    if (!out) *error = "cannot write " + file.string();
    return static_cast<bool>(out);
}

}  // namespace

std::string layOutPluginFolder(const std::string& folder, const PluginFolderLayout& layout, std::string* error)
{
    fs::path root(folder);
    fs::path java = root / "Core" / "Java";
    std::error_code failure;
    // Folders that already exist are no error.
    fs::create_directories(java / "lib", failure);
    if (!failure && layout.createLogs) fs::create_directories(root / "Logs", failure);
    if (failure) {
        *error = "cannot create folders under " + folder + ": " + failure.message();
        return std::string();
    }
    fs::path library = root / "Quillmorph.aip";
    if (!layout.library.empty() && !copyInto(layout.library, library, error)) return std::string();
    if (!layout.loaderJar.empty() && !copyInto(layout.loaderJar, java / "loader.jar", error)) return std::string();
    if (!layout.coreJar.empty() && !copyInto(layout.coreJar, java / "core.jar", error)) return std::string();
    // Written even without options, which leaves an empty file in place of an earlier one.
    if (!writeJvmOptions(java / "jvm.ini", layout.jvmOptions, error)) return std::string();
    // The path is answered even when no library was given to copy.
    return fs::absolute(library).string();
}

std::string makeTemporaryFolder(const std::string& prefix)
{
    std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp replaces the six X characters in place, so the pattern must be writable and
    // afterwards holds the folder's name.
    if (!mkdtemp(pattern.data())) return std::string();
    return pattern;
}

}  // namespace qmhost
