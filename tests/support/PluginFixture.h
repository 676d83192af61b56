// A plug-in folder in a temporary directory, the stand-in host with the plug-in loaded from it, and
// readers for what the plug-in logged.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/Host.h"
#include "host/PluginFolder.h"
#include "tests/support/JavaAccess.h"

class PluginFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Tests change the layout before SetUp runs by overriding this.
    virtual qmhost::PluginFolderLayout layout() const;
    // Lays out `pluginFolder` (under the temporary root or elsewhere) afresh and loads the plug-in
    // from it, for tests that need a folder of their own.
    void loadFrom(const std::string& pluginFolder, const qmhost::PluginFolderLayout& folderLayout);

    qmhost::Host& host() { return qmhost::Host::instance(); }
    // The plug-in folder as the plug-in sees it: with its trailing separator.
    std::string pluginFolder() const { return folder + "/"; }
    std::string logPath() const { return folder + "/Logs/native.log"; }
    std::string readLog() const;
    // The log's lines without their CR LF ends.
    std::vector<std::string> logLines() const;

    std::string temporaryRoot;  // removed after the test
    std::string folder;         // the plug-in folder, without its trailing separator
    std::string pluginPath;
};

// Four-character codes as text, so that failures read "'!MSG'" rather than a number.
std::string resultText(ASErr result);
