// An engine started in the test's own process, from a plug-in object linked into the test, with a
// plug-in folder laid out in a temporary directory.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/QuillmorphEngine.h"
#include "engine/QuillmorphException.h"
#include "host/Host.h"
#include "host/PluginFolder.h"
#include "plugin/QuillmorphPlugin.h"
#include "plugin/Suites.h"
#include "tests/support/JavaAccess.h"

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Tests of another Java side override this.
    virtual std::string loaderJar() const { return QM_LOADER_JAR; }

    // Acquires the second suite table and initialises the engine, as post-start-up does.
    void initializeEngine();
    qmhost::Host& host() { return qmhost::Host::instance(); }
    // A new text from `describe`, as a string.
    static std::string description(QuillmorphException* failure, JNIEnv* env);

    std::string temporaryRoot;
    std::string folder;  // with its trailing separator
    std::unique_ptr<QuillmorphPlugin> plugin;
    QuillmorphEngine* engine = nullptr;
    JNIEnv* env = nullptr;
};
