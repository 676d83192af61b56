// A plug-in object linked into the test, with the stand-in host behind it.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "host/Host.h"
#include "plugin/QuillmorphPlugin.h"
#include "plugin/Suites.h"

// SetUp has the host adopt the plug-in before it copies the host's reference and basic suite into
// the message that constructs the object; TearDown releases the startup and post-startup suites
// while that object still exists.
class UnitFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        host().adoptPlugin("/plugins/Quillmorph/Quillmorph.aip");
        PluginMessage message{};
        message.self = host().pluginRef();
        message.basic = host().basicSuite();
        plugin = std::make_unique<QuillmorphPlugin>(&message);
    }

    void TearDown() override
    {
        // Null once a test has destroyed the plug-in itself.
        if (!plugin) return;
        plugin->releaseSuites(startupSuites);
        plugin->releaseSuites(postStartupSuites);
    }

    qmhost::Host& host() { return qmhost::Host::instance(); }

    std::unique_ptr<QuillmorphPlugin> plugin;
};
