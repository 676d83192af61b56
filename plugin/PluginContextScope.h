// Makes the plug-in's application context current for the life of the scope.
#pragma once

#include "sdk/ASTypes.h"

class PluginContextScope {
public:
    PluginContextScope();
    ~PluginContextScope();
    PluginContextScope(const PluginContextScope&) = delete;
    PluginContextScope& operator=(const PluginContextScope&) = delete;

private:
    AIAppContextHandle savedContext;
};
