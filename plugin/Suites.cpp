/*
 * Expands the suite lists twice: first into typed pointers that start null, then into tables of
 * name, version and pointer address. acquireSuites and releaseSuites walk those tables to fill and
 * clear the pointers.
 */
#include "plugin/Suites.h"

#define QM_DEFINE_SUITE_POINTER(id, name, version) const id##Suite* s##id = nullptr;
QM_STARTUP_SUITES(QM_DEFINE_SUITE_POINTER)
QM_POSTSTARTUP_SUITES(QM_DEFINE_SUITE_POINTER)
#undef QM_DEFINE_SUITE_POINTER

SPBasicSuite* sSPBasic = nullptr;

#define QM_SUITE_ENTRY(id, name, version) {name, version, reinterpret_cast<const void**>(&s##id)},

namespace {

// The entry macro ends in a comma, so the null entry that stops the walk can follow directly.
const SuiteEntry kStartupSuiteEntries[] = {QM_STARTUP_SUITES(QM_SUITE_ENTRY){nullptr, 0, nullptr}};
const SuiteEntry kPostStartupSuiteEntries[] = {QM_POSTSTARTUP_SUITES(QM_SUITE_ENTRY){nullptr, 0, nullptr}};

}  // namespace

#undef QM_SUITE_ENTRY

SuiteList startupSuites = {kStartupSuiteEntries, false};
SuiteList postStartupSuites = {kPostStartupSuiteEntries, false};
