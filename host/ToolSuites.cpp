// The "AI Tool Suite" and the "ADM Icon Suite": the tool palette, numbered in palette order, where
// a tool joins the group or tool set of the tool whose number it is given; the selected tool; the
// icons a plug-in's resources make; and the tool events the host raises.
#include <cstring>
#include <iterator>
#include <list>

#include "host/EventModel.h"
#include "host/SuiteGrants.h"
#include "host/SuiteSupport.h"
#include "sdk/ADMIcon.h"
#include "sdk/AIMessages.h"
#include "sdk/AITool.h"
#include "sdk/Pipl.h"

namespace qmhost {

namespace {

constexpr char kIconResource[] = "ICON";
constexpr int32_t kOnlyIconOfResource = 0;

struct ToolModel {
    // A list, so that the texts the host hands out stay where they are while tools are added.
    std::list<HostTool> palette;
    uint32_t selected = 0;
    bool pressure = false;
    std::vector<HostIcon> icons;
    // Owner of the tools addForeignTool makes: an id of its own, so pluginTools leaves those tools
    // out.
    uint32_t foreignPlugin = newHandleId();
};

ToolModel& toolModel()
{
    static ToolModel model;
    return model;
}

HostTool* findToolIn(uint32_t tool)
{
    for (HostTool& candidate : toolModel().palette)
        if (candidate.id == tool) return &candidate;
    return nullptr;
}

// Null for any number outside the palette. addForeignTool counts on kNoTool being such a number,
// as that is how its tools get their own group and tool set.
HostTool* toolAt(int32_t number)
{
    std::list<HostTool>& palette = toolModel().palette;
    if (number < 0 || static_cast<size_t>(number) >= palette.size()) return nullptr;
    return &*std::next(palette.begin(), number);
}

// Where a tool that joins the tools sharing `member`'s value goes: after the last of them.
std::list<HostTool>::iterator afterLastOf(uint32_t HostTool::*member, uint32_t value)
{
    std::list<HostTool>& palette = toolModel().palette;
    // With no match the place stays at the end. For groups 7, 7, 9 and value 7, the last match is
    // the second tool, so the new one goes in before the 9.
    auto place = palette.end();
    for (auto each = palette.begin(); each != palette.end(); ++each)
        if ((*each).*member == value) place = std::next(each);
    return place;
}

// A group or tool set number names a tool of the palette, or none.
bool isToolNumberOrNone(AIToolType number) { return number == kNoTool || toolAt(number); }

// Numbers are palette positions, so both are resolved before the insertion shifts them. If A and B
// are numbers 0 and 1 in groups of their own, a tool added with A's number as its group lands at 1
// and B becomes 2.
uint32_t addToolTo(const HostTool& added, AIToolType sameGroupAs, AIToolType sameToolsetAs)
{
    HostTool tool = added;
    tool.id = newHandleId();
    HostTool* group = toolAt(sameGroupAs);
    HostTool* toolset = toolAt(sameToolsetAs);
    tool.group = group ? group->group : newHandleId();
    tool.toolset = toolset ? toolset->toolset : newHandleId();
    // The group decides the place when both are given; the tool set then sets only the value the
    // tool shares. A tool that joins neither goes last.
    auto place = group ? afterLastOf(&HostTool::group, tool.group)
                       : toolset ? afterLastOf(&HostTool::toolset, tool.toolset) : toolModel().palette.end();
    toolModel().palette.insert(place, tool);
    return tool.id;
}

ASErr toolAddTool(SPPluginRef self, const char* name, const AddToolRecord* data, int32_t options, AIToolHandle* tool)
{
    QM_ENTER(AITool, AddTool, self, name, data, options, tool);
    if (id(self) != id(Host::instance().pluginRef())) return kBadHandleErr;
    if (!name || !data || !data->title || !data->tooltip || !tool) return kBadParameterHostErr;
    // addToolTo takes a number it cannot find as none and would start a new group, so a wrong
    // number has to be refused here.
    if (!isToolNumberOrNone(data->sameGroupAs) || !isToolNumberOrNone(data->sameToolsetAs))
        return kBadParameterHostErr;
    HostTool added;
    added.owner = id(self);
    // Name, title and tooltip are copied into the tool's own strings, which the text getters later
    // point into.
    added.name = name;
    added.title = data->title;
    added.tooltip = data->tooltip;
    added.options = options;
    added.icon = id(data->icon);
    added.added = {data->title, data->tooltip, data->reserved, id(data->icon), data->sameGroupAs, data->sameToolsetAs,
                   options};
    *tool = handleFromId<AIToolHandle>(addToolTo(added, data->sameGroupAs, data->sameToolsetAs));
    return kNoErr;
}

// The functions that read or change one tool share their first steps: the tool must be one of the
// palette's and the value's place given.
#define QM_FIND_TOOL(tool, value)              \
    HostTool* found = findToolIn(id(tool));    \
    if (!found) return kBadHandleErr;          \
    if (!(value)) return kBadParameterHostErr

// The pointer goes straight to the tool's own string. It holds as tools are added, because list
// nodes stay in place.
ASErr toolGetToolName(AIToolHandle tool, const char** name)
{
    QM_ENTER(AITool, GetToolName, tool, name);
    QM_FIND_TOOL(tool, name);
    *name = found->name.c_str();
    return kNoErr;
}

// The tool's values that the suite reads and sets as they are.
template <class Entry, auto field, class Value>
ASErr getToolValue(AIToolHandle tool, Value* value)
{
    // One body serves several suite entries: Entry says which one is being called, field which
    // member it reads, and Value follows from the function-pointer type in kToolSuite.
    QM_ENTER_AS(Entry, tool, value);
    QM_FIND_TOOL(tool, value);
    *value = found->*field;
    return kNoErr;
}

template <class Entry, auto field, class Value>
ASErr setToolValue(AIToolHandle tool, Value value)
{
    QM_ENTER_AS(Entry, tool, value);
    QM_FIND_TOOL(tool, true);
    found->*field = value;
    return kNoErr;
}

// An icon is kept as the host's id of it.
template <class Entry, auto field>
ASErr setToolIcon(AIToolHandle tool, ADMIconRef icon)
{
    QM_ENTER_AS(Entry, tool, icon);
    QM_FIND_TOOL(tool, true);
    found->*field = id(icon);
    return kNoErr;
}

// These supply the Entry types that kToolSuite passes to the templates, so an entry served by a
// template needs a line here as well as in the table.
QM_ENTRY_TYPE(AITool, GetToolOptions);
QM_ENTRY_TYPE(AITool, SetToolOptions);
QM_ENTRY_TYPE(AITool, SetToolIcon);
QM_ENTRY_TYPE(AITool, SetToolRolloverIcon);
QM_ENTRY_TYPE(AITool, GetToolNullEventInterval);
QM_ENTRY_TYPE(AITool, SetToolNullEventInterval);

ASErr toolGetToolPlugin(AIToolHandle tool, SPPluginRef* plugin)
{
    QM_ENTER(AITool, GetToolPlugin, tool, plugin);
    QM_FIND_TOOL(tool, plugin);
    *plugin = handleFromId<SPPluginRef>(found->owner);
    return kNoErr;
}

// With nothing selected this succeeds and gives the handle made from id 0.
ASErr toolGetSelectedTool(AIToolHandle* tool)
{
    QM_ENTER(AITool, GetSelectedTool, tool);
    if (!tool) return kBadParameterHostErr;
    *tool = handleFromId<AIToolHandle>(toolModel().selected);
    return kNoErr;
}

ASErr toolSetSelectedTool(AIToolHandle tool)
{
    QM_ENTER(AITool, SetSelectedTool, tool);
    QM_FIND_TOOL(tool, true);
    toolModel().selected = found->id;
    return kNoErr;
}

ASErr toolCountTools(int32_t* count)
{
    QM_ENTER(AITool, CountTools, count);
    if (!count) return kBadParameterHostErr;
    *count = static_cast<int32_t>(toolModel().palette.size());
    return kNoErr;
}

// A tool's palette number is its index: both read the palette the same way.
ASErr toolAtNumber(int32_t number, AIToolHandle* tool)
{
    if (!tool) return kBadParameterHostErr;
    HostTool* found = toolAt(number);
    if (!found) return kBadParameterHostErr;
    *tool = handleFromId<AIToolHandle>(found->id);
    return kNoErr;
}

ASErr toolGetNthTool(int32_t index, AIToolHandle* tool)
{
    QM_ENTER(AITool, GetNthTool, index, tool);
    return toolAtNumber(index, tool);
}

ASErr toolGetToolHandleFromNumber(AIToolType number, AIToolHandle* tool)
{
    QM_ENTER(AITool, GetToolHandleFromNumber, number, tool);
    return toolAtNumber(number, tool);
}

ASErr toolGetToolNumberFromHandle(AIToolHandle tool, AIToolType* number)
{
    QM_ENTER(AITool, GetToolNumberFromHandle, tool, number);
    QM_FIND_TOOL(tool, number);
    AIToolType index = 0;
    for (const HostTool& each : toolModel().palette) {
        // `found` points into this same list, so comparing addresses ends the loop at the tool.
        // The number is good only until a tool is inserted before it.
        if (&each == found) break;
        ++index;
    }
    *number = index;
    return kNoErr;
}

// The tool's texts, its title and its tooltip; one the tool does not show reads as none.
template <class Entry, auto field>
ASErr getToolText(AIToolHandle tool, const char** text)
{
    QM_ENTER_AS(Entry, tool, text);
    QM_FIND_TOOL(tool, text);
    // Null here is a tool without that text, such as one addForeignTool made with no title.
    // Otherwise the pointer is into the tool's string, and setToolText can end it.
    const std::optional<std::string>& held = found->*field;
    *text = held ? held->c_str() : nullptr;
    return kNoErr;
}

template <class Entry, auto field>
ASErr setToolText(AIToolHandle tool, const char* text)
{
    QM_ENTER_AS(Entry, tool, text);
    QM_FIND_TOOL(tool, text);
    found->*field = text;
    return kNoErr;
}

QM_ENTRY_TYPE(AITool, GetTooltip);
QM_ENTRY_TYPE(AITool, SetTooltip);
QM_ENTRY_TYPE(AITool, GetToolTitle);
QM_ENTRY_TYPE(AITool, SetToolTitle);

ASErr toolSystemHasPressure(ASBoolean* pressure)
{
    QM_ENTER(AITool, SystemHasPressure, pressure);
    if (!pressure) return kBadParameterHostErr;
    *pressure = toolModel().pressure;
    return kNoErr;
}

#undef QM_FIND_TOOL

// Icons are found by id; the host keeps no names of a plug-in's icons, and an icon resource holds
// one picture.
ADMIconRef iconGetFromResource(SPPluginRef plugin, const char* name, int32_t iconId, int32_t iconIndex)
{
    QM_ENTER_VALUE(ADMIcon, GetFromResource, nullptr, plugin, name, iconId, iconIndex);
    Host& host = Host::instance();
    std::vector<char> data;
    IconHeader header = {};
    // The order counts: pluginResource must fill `data` before its size is compared, and the size
    // must cover the header before memcpy reads it.
    if (id(plugin) != id(host.pluginRef()) || name || iconIndex != kOnlyIconOfResource ||
        !host.pluginResource(kIconResource, iconId, &data) || data.size() < sizeof(header))
        return nullptr;
    // Copied out because a char buffer need not be aligned for an IconHeader.
    std::memcpy(&header, data.data(), sizeof(header));
    // One bit per pixel, each row rounded up to whole bytes: a width of 20 gives (20 + 7) / 8 = 3,
    // so a height of 20 needs 60 bytes after the header.
    size_t rowBytes = (header.width + 7u) / 8u;
    if (data.size() - sizeof(header) < rowBytes * header.height) return nullptr;
    // Only the id, owner, resource id and size are kept, not the pixels. Asking twice for one
    // resource makes two icons.
    HostIcon icon = {newHandleId(), id(plugin), iconId, header.width, header.height};
    toolModel().icons.push_back(icon);
    return handleFromId<ADMIconRef>(icon.id);
}

// Each template use pairs an entry with the field it serves. A mismatch such as GetTooltip with
// title would still compile, since both fields hold optional text.
const AIToolSuite kToolSuite = {
    .AddTool = toolAddTool,
    .GetToolName = toolGetToolName,
    .GetToolOptions = getToolValue<AIToolGetToolOptionsEntry, &HostTool::options>,
    .SetToolOptions = setToolValue<AIToolSetToolOptionsEntry, &HostTool::options>,
    .GetToolPlugin = toolGetToolPlugin,
    .GetSelectedTool = toolGetSelectedTool,
    .SetSelectedTool = toolSetSelectedTool,
    .CountTools = toolCountTools,
    .GetNthTool = toolGetNthTool,
    .GetToolHandleFromNumber = toolGetToolHandleFromNumber,
    .GetToolNumberFromHandle = toolGetToolNumberFromHandle,
    .GetTooltip = getToolText<AIToolGetTooltipEntry, &HostTool::tooltip>,
    .SetTooltip = setToolText<AIToolSetTooltipEntry, &HostTool::tooltip>,
    .GetToolTitle = getToolText<AIToolGetToolTitleEntry, &HostTool::title>,
    .SetToolTitle = setToolText<AIToolSetToolTitleEntry, &HostTool::title>,
    .SetToolIcon = setToolIcon<AIToolSetToolIconEntry, &HostTool::icon>,
    .SetToolRolloverIcon = setToolIcon<AIToolSetToolRolloverIconEntry, &HostTool::rolloverIcon>,
    .SystemHasPressure = toolSystemHasPressure,
    .GetToolNullEventInterval = getToolValue<AIToolGetToolNullEventIntervalEntry, &HostTool::intervalSeconds>,
    .SetToolNullEventInterval = setToolValue<AIToolSetToolNullEventIntervalEntry, &HostTool::intervalSeconds>,
};
const ADMIconSuite kIconSuite = {
    .GetFromResource = iconGetFromResource,
};

// A tool message and the event record it points to, queued together so that the record lives as
// long as the message.
struct ToolEventRecord {
    // Has to come first: postToolEvent turns a pointer to the queued message back into a pointer
    // to the whole record.
    AIToolMessage message;
    AIEventRecord event;
};

}  // namespace

// Returns copies, so the caller can read them after the lock is gone.
std::vector<HostTool> tools()
{
    SuiteLock lock(Host::instance().mutex());
    return {toolModel().palette.begin(), toolModel().palette.end()};
}

std::optional<HostTool> findTool(uint32_t tool)
{
    SuiteLock lock(Host::instance().mutex());
    HostTool* found = findToolIn(tool);
    return found ? std::optional<HostTool>(*found) : std::nullopt;
}

// The title serves as tooltip too, and no title means neither. The tool goes last, in a group and
// tool set of its own.
uint32_t addForeignTool(const std::string& name, const std::optional<std::string>& title)
{
    SuiteLock lock(Host::instance().mutex());
    HostTool added;
    added.owner = toolModel().foreignPlugin;
    added.name = name;
    added.title = title;
    added.tooltip = title;
    return addToolTo(added, kNoTool, kNoTool);
}

uint32_t selectedTool()
{
    SuiteLock lock(Host::instance().mutex());
    return toolModel().selected;
}

void selectTool(uint32_t tool)
{
    SuiteLock lock(Host::instance().mutex());
    // Takes the id as given, 0 included, where the suite's SetSelectedTool accepts only tools of
    // the palette.
    toolModel().selected = tool;
}

void setSystemHasPressure(bool pressure)
{
    SuiteLock lock(Host::instance().mutex());
    toolModel().pressure = pressure;
}

void setToolIntervalSeconds(uint32_t tool, double seconds)
{
    SuiteLock lock(Host::instance().mutex());
    if (HostTool* found = findToolIn(tool)) found->intervalSeconds = seconds;
}

std::optional<HostIcon> findIcon(uint32_t icon)
{
    SuiteLock lock(Host::instance().mutex());
    for (const HostIcon& each : toolModel().icons)
        if (each.id == icon) return each;
    return std::nullopt;
}

std::vector<uint32_t> pluginTools()
{
    SuiteLock lock(Host::instance().mutex());
    std::vector<uint32_t> own;
    for (const HostTool& tool : toolModel().palette)
        if (tool.owner == id(Host::instance().pluginRef())) own.push_back(tool.id);
    return own;
}

void postToolEvent(uint32_t tool, const char* selector, RealPoint cursor, int16_t pressure,
                   std::optional<uint16_t> modifiers)
{
    // Zeroed, so without modifiers the message's event pointer stays null.
    ToolEventRecord record{};
    record.message.tool = handleFromId<AIToolHandle>(tool);
    record.message.cursor = cursor;
    record.message.pressure = pressure;
    MessageDelivery delivery;
    if (modifiers) {
        record.event.modifiers = *modifiers;
        // The pointer has to lead into the queued record: `record` is a local, and its event's
        // address would be dead once this function returns. The prepare step gets the queued
        // message and links it to the event beside it.
        delivery.prepare = [](PluginMessage* message) {
            auto* queued = reinterpret_cast<ToolEventRecord*>(message);
            queued->message.event = &queued->event;
        };
    }
    Host::instance().postRecord(kAIToolCaller, selector, record, std::move(delivery));
}

void grantToolSuites(Host& host)
{
    host.grantSuite(kAIToolSuite, kAIToolSuiteVersion, &kToolSuite);
    host.grantSuite(kADMIconSuite, kADMIconSuiteVersion, &kIconSuite);
}

}  // namespace qmhost
