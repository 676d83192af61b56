// Every class's registration table against the number of natives the Java class declares.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/NativeClasses.h"

namespace {

// Classes whose natives are still being written, with the rows their tables have now; every other
// table must be complete. Update this as tables fill.
const std::map<std::string, int> kPartialTables = {
    {"com/quillmorph/ai/Annotator", 0},
    {"com/quillmorph/ai/AreaText", 0},
    {"com/quillmorph/ai/ArtboardList", 0},
    {"com/quillmorph/ai/CharacterStyle", 0},
    {"com/quillmorph/ai/Document", 45},
    {"com/quillmorph/ai/DocumentView", 0},
    {"com/quillmorph/ai/FontFamily", 0},
    {"com/quillmorph/ai/FontList", 0},
    {"com/quillmorph/ai/FontWeight", 0},
    {"com/quillmorph/ai/Gradient", 0},
    {"com/quillmorph/ai/GradientStopList", 0},
    {"com/quillmorph/ai/LiveEffect", 0},
    {"com/quillmorph/ai/ParagraphStyle", 0},
    {"com/quillmorph/ai/Pathfinder", 0},
    {"com/quillmorph/ai/PathText", 0},
    {"com/quillmorph/ai/Pattern", 0},
    {"com/quillmorph/ai/PlacedFile", 0},
    {"com/quillmorph/ai/PlacedSymbol", 0},
    {"com/quillmorph/ai/PointText", 0},
    {"com/quillmorph/ai/Raster", 0},
    {"com/quillmorph/ai/Swatch", 0},
    {"com/quillmorph/ai/SwatchList", 0},
    {"com/quillmorph/ai/Symbol", 0},
    {"com/quillmorph/ai/SymbolList", 0},
    {"com/quillmorph/ai/TextItem", 0},
    {"com/quillmorph/ai/TextRange", 0},
    {"com/quillmorph/ai/TextStory", 0},
    {"com/quillmorph/ai/TextStoryList", 0},
    {"com/quillmorph/ai/Tool", 0},
    {"com/quillmorph/ai/Tracing", 0},
    {"com/quillmorph/ui/Button", 0},
    {"com/quillmorph/ui/Dialog", 0},
    {"com/quillmorph/ui/Drawer", 0},
    {"com/quillmorph/ui/HierarchyList", 0},
    {"com/quillmorph/ui/HierarchyListEntry", 0},
    {"com/quillmorph/ui/Image", 0},
    {"com/quillmorph/ui/ImagePane", 0},
    {"com/quillmorph/ui/Item", 0},
    {"com/quillmorph/ui/ItemGroup", 0},
    {"com/quillmorph/ui/ListEntry", 0},
    {"com/quillmorph/ui/ListItem", 0},
    {"com/quillmorph/ui/MenuGroup", 0},
    {"com/quillmorph/ui/MenuItem", 0},
    {"com/quillmorph/ui/ModalDialog", 0},
    {"com/quillmorph/ui/TextEditItem", 0},
    {"com/quillmorph/ui/TextItem", 0},
    {"com/quillmorph/ui/TextValueItem", 0},
    {"com/quillmorph/ui/ToggleItem", 0},
    {"com/quillmorph/ui/Tracker", 0},
    {"com/quillmorph/ui/ValueItem", 0},
};

TEST(NativeTablesTest, EveryTableHasAllItsNativesOrIsListedAsPartial)
{
    int classes = 0;
    int declared = 0;
    int registered = 0;
#define QM_CHECK_TABLE(id, className, natives)                                                         \
    {                                                                                                  \
        NativeTable table = id##_natives();                                                            \
        ++classes;                                                                                     \
        declared += natives;                                                                           \
        registered += table.count;                                                                     \
        auto partial = kPartialTables.find(className);                                                 \
        if (partial != kPartialTables.end()) {                                                         \
            EXPECT_EQ(table.count, partial->second) << className << " is partial";                   \
            EXPECT_LT(table.count, natives) << className << " is complete: remove it from the list";  \
        } else {                                                                                       \
            EXPECT_EQ(table.count, natives) << className;                                              \
        }                                                                                              \
    }
    QM_NATIVE_CLASSES(QM_CHECK_TABLE)
#undef QM_CHECK_TABLE
    EXPECT_EQ(classes, 65);
    EXPECT_EQ(declared, 861);
    EXPECT_LE(registered, declared);
}

}  // namespace
