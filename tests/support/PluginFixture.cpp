/*
 * Gives each test a fresh temporary plug-in folder, loads the plug-in from it into the shared
 * host, and reads back the log written there. SetUp fills the Java registry before loading, and
 * TearDown removes only the temporary root, so a folder laid out elsewhere stays.
 */
#include "tests/support/PluginFixture.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

void PluginFixture::SetUp()
{
    temporaryRoot = qmhost::makeTemporaryFolder("qmtest");
    ASSERT_FALSE(temporaryRoot.empty());
    host().fillJavaRegistry(QM_JDK_HOME);
    loadFrom(temporaryRoot, layout());
}

void PluginFixture::loadFrom(const std::string& pluginFolder, const qmhost::PluginFolderLayout& folderLayout)
{
    std::string error;
    std::string path = qmhost::layOutPluginFolder(pluginFolder, folderLayout, &error);
    ASSERT_FALSE(path.empty()) << error;
    ASSERT_TRUE(host().loadPlugin(path, &error)) << error;
    // Set only after a successful load, so after a failure the log readers still look at the
    // previous folder.
    folder = pluginFolder;
    pluginPath = path;
}

void PluginFixture::TearDown()
{
    std::error_code ignored;
    if (!temporaryRoot.empty()) std::filesystem::remove_all(temporaryRoot, ignored);
}

qmhost::PluginFolderLayout PluginFixture::layout() const
{
    qmhost::PluginFolderLayout layout;
    layout.library = QM_PLUGIN_LIBRARY;
    layout.loaderJar = QM_LOADER_JAR;
    layout.coreJar = QM_CORE_JAR;
    layout.jvmOptions = kTestJvmOptions;
    return layout;
}

std::string PluginFixture::readLog() const
{
    // A log that does not exist reads as empty text; binary mode keeps the CR LF pairs that
    // logLines splits on.
    std::ifstream in(logPath(), std::ios::binary);
    std::stringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

std::vector<std::string> PluginFixture::logLines() const
{
    std::vector<std::string> lines;
    std::string log = readLog();
    for (size_t start = 0; start < log.size();) {
        size_t end = log.find("\r\n", start);
        if (end == std::string::npos) end = log.size();
        lines.push_back(log.substr(start, end - start));
        // Skips the CR LF: "a\r\n" yields one line, with no empty one after it.
        start = end + 2;
    }
    return lines;
}

std::string resultText(ASErr result)
{
    std::string code;
    // High byte first, so 0x214D5347 reads "!MSG"; 0 has unprintable bytes and comes back as "0".
    for (int shift = 24; shift >= 0; shift -= 8) code += static_cast<char>((static_cast<uint32_t>(result) >> shift) & 0xFF);
    for (char c : code)
        if (!std::isprint(static_cast<unsigned char>(c))) return std::to_string(result);
    return "'" + code + "'";
}
