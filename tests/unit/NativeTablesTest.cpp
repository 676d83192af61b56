// Every class's registration table against the number of natives the Java class declares: empty
// while the class is still to come, complete once it is written.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/NativeClasses.h"

namespace {

// The classes whose tables are partly written, with the rows they have now. Every other table is
// either empty (its class is one of engine/PendingNatives.cpp's) or complete.
const std::map<std::string, int> kPartialTables = {
    {"com/quillmorph/ai/Document", 53},
};

TEST(NativeTablesTest, EveryTableIsEmptyCompleteOrListedAsPartial)
{
    int classes = 0;
    int declared = 0;
    int registered = 0;
    size_t partialsFound = 0;
#define QM_CHECK_TABLE(id, className, natives)                                                         \
    {                                                                                                  \
        NativeTable table = id##_natives();                                                            \
        ++classes;                                                                                     \
        declared += natives;                                                                           \
        registered += table.count;                                                                     \
        auto partial = kPartialTables.find(className);                                                 \
        if (partial != kPartialTables.end()) {                                                         \
            ++partialsFound;                                                                           \
            EXPECT_EQ(table.count, partial->second) << className << " is partial";                   \
            EXPECT_LT(table.count, natives) << className << " is complete: remove it from the list";  \
        } else {                                                                                       \
            EXPECT_TRUE(table.count == 0 || table.count == natives)                                    \
                << className << " has " << table.count << " of its " << natives << " natives";         \
        }                                                                                              \
    }
    QM_NATIVE_CLASSES(QM_CHECK_TABLE)
#undef QM_CHECK_TABLE
    EXPECT_EQ(classes, 65);
    EXPECT_EQ(declared, 861);
    EXPECT_LE(registered, declared);
    EXPECT_EQ(partialsFound, kPartialTables.size()) << "a partial class that is not registered at all";
}

}  // namespace
