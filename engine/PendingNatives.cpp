// Classes whose natives are not written yet: their tables are empty, but each class is still looked
// up at registration, so a Java side without it fails start-up. A class leaves this list when its
// unit is written; the table test then holds its table to all of its natives.
#include "engine/NativeClasses.h"

NativeTable ai_AreaText_natives() { return NativeTable{nullptr, 0}; }
NativeTable ai_CharacterStyle_natives() { return NativeTable{nullptr, 0}; }
NativeTable ai_FontFamily_natives() { return NativeTable{nullptr, 0}; }
NativeTable ai_FontList_natives() { return NativeTable{nullptr, 0}; }
NativeTable ai_FontWeight_natives() { return NativeTable{nullptr, 0}; }
NativeTable ai_ParagraphStyle_natives() { return NativeTable{nullptr, 0}; }
NativeTable ai_PathText_natives() { return NativeTable{nullptr, 0}; }
NativeTable ai_PointText_natives() { return NativeTable{nullptr, 0}; }
NativeTable ai_TextItem_natives() { return NativeTable{nullptr, 0}; }
NativeTable ai_TextRange_natives() { return NativeTable{nullptr, 0}; }
NativeTable ai_TextStory_natives() { return NativeTable{nullptr, 0}; }
NativeTable ai_TextStoryList_natives() { return NativeTable{nullptr, 0}; }
NativeTable ui_Button_natives() { return NativeTable{nullptr, 0}; }
NativeTable ui_Dialog_natives() { return NativeTable{nullptr, 0}; }
NativeTable ui_Drawer_natives() { return NativeTable{nullptr, 0}; }
NativeTable ui_HierarchyList_natives() { return NativeTable{nullptr, 0}; }
NativeTable ui_HierarchyListEntry_natives() { return NativeTable{nullptr, 0}; }
NativeTable ui_Image_natives() { return NativeTable{nullptr, 0}; }
NativeTable ui_ImagePane_natives() { return NativeTable{nullptr, 0}; }
NativeTable ui_Item_natives() { return NativeTable{nullptr, 0}; }
NativeTable ui_ItemGroup_natives() { return NativeTable{nullptr, 0}; }
NativeTable ui_ListEntry_natives() { return NativeTable{nullptr, 0}; }
NativeTable ui_ListItem_natives() { return NativeTable{nullptr, 0}; }
NativeTable ui_MenuGroup_natives() { return NativeTable{nullptr, 0}; }
NativeTable ui_MenuItem_natives() { return NativeTable{nullptr, 0}; }
NativeTable ui_ModalDialog_natives() { return NativeTable{nullptr, 0}; }
NativeTable ui_TextEditItem_natives() { return NativeTable{nullptr, 0}; }
NativeTable ui_TextItem_natives() { return NativeTable{nullptr, 0}; }
NativeTable ui_TextValueItem_natives() { return NativeTable{nullptr, 0}; }
NativeTable ui_ToggleItem_natives() { return NativeTable{nullptr, 0}; }
NativeTable ui_Tracker_natives() { return NativeTable{nullptr, 0}; }
NativeTable ui_ValueItem_natives() { return NativeTable{nullptr, 0}; }
