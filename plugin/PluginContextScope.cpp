/*
 * Pushes the plug-in's application context on construction and pops it on destruction; both steps
 * are skipped while sAIContext is null.
 */
#include "plugin/PluginContextScope.h"

#include "plugin/QuillmorphPlugin.h"
#include "plugin/Suites.h"

PluginContextScope::PluginContextScope() : savedContext(nullptr)
{
    if (sAIContext) sAIContext->PushAppContext(gPlugin->getPluginRef(), &savedContext);
}

PluginContextScope::~PluginContextScope()
{
    if (sAIContext) sAIContext->PopAppContext(savedContext);
}
