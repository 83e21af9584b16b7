/*
 * Decides whether a command applies to the active design at all. IsCommandAvailable first tests
 * the conditions that need more than a design type, such as an embedded design or an installed
 * helper, then the lace product's own rules and a few fixed answers, and last the table kRules.
 * The table answers for whatever the earlier steps leave open, and a command that no row names is
 * available. From the product rules on, a recent-list entry is judged by the number of its list.
 * The shared state is g_services, whose questions count as answered no until
 * SetCommandAvailabilityServices supplies them.
 */
#include "shell/command_availability.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/program_settings.h"
#include "printing/layout/page_layout.h"
#include "shell/product.h"

#include <initializer_list>

namespace {

CommandAvailabilityServices g_services;

// Design types a rule names.
enum : int {
    // Each value is a single bit, but types are compared whole with ==, not masked, so a rule must
    // list every type it means.
    kCross = 1,
    kKnit = 2,
    kBlackwork = 4,
    kNeedlepoint = 16,
    kCrochet = 64,
    kHardanger = 128,
    kPunched = 256,
    kTorchon = 2048,
    kFont = 4096,
    kLace = 8192,
    kPageLayout = 0x4000,
    kOrganiser = 0x8000,
    kRug = 0x20000,
    kLongStitch = 0x40000,
    kBead = 0x200000,
    kGarment = 0x800000,
};

// Both ends belong to the range; a single command is written with its number twice, as in {4005,
// 4005}.
struct IdRange {
    int first;
    int last;
};

// One row of the table: the design types it names, whether they are the
// only ones (or the ones left out), whether the commands apply without a
// design, and the commands.
struct Rule {
    // True allows the listed types alone, false allows all but them. An empty list therefore means
    // no type when this is true and every type when it is false.
    bool only;
    // An initializer_list does not own its elements. The rows can hold such lists because kRules
    // is brace-initialised with static lifetime, which keeps the arrays behind them alive; a Rule
    // filled by assignment inside a function would be left pointing at dead elements.
    std::initializer_list<int> types;
    // Decides alone when no design is open; the type list is then not consulted.
    bool withoutDesign;
    std::initializer_list<IdRange> ids;
};

// "none": only in no type at all.
const Rule kRules[] = {
    {true, {}, false, {{2415, 2417}, {4005, 4005}, {4036, 4042}, {4116, 4116}, {4122, 4126}, {4183, 4184},
                       {4251, 4251}, {4254, 4254}, {4272, 4272}, {4299, 4299}, {4355, 4355}, {4358, 4359},
                       {4363, 4363}, {4442, 4442}, {4509, 4509}, {4517, 4517}, {4530, 4537},
                       {4543, 4543}, {4757, 4757}, {4764, 4766}, {4773, 4774}, {4820, 4824}, {4860, 4864},
                       {57610, 57611}}},
    // Thread Names, Colour Conversions and Show/Hide Charts go with
    // Symbols and Threads, whose dialog they open or stand beside.
    {false, {kTorchon, kLace}, true, {{4007, 4007}, {4014, 4017}, {4020, 4022}, {4057, 4059}, {4061, 4063},
                                      {4065, 4065}, {4096, 4097}, {4099, 4099}, {4112, 4113}, {4143, 4143},
                                      {4150, 4150}, {4169, 4171}, {4235, 4237}, {4252, 4252}, {4268, 4269},
                                      {4293, 4293}, {4344, 4345}, {4441, 4441}, {4516, 4516}, {4525, 4527},
                                      {4759, 4759}, {4830, 4834}, {4840, 4844}}},
    // Set Pin Count is the lace designs' Set Fabric Count: its dialog asks
    // for the pin count alone.
    {true, {kTorchon, kLace}, false, {{4290, 4291}, {4295, 4298}, {4300, 4301}, {4354, 4354}, {4360, 4360},
                                      {4364, 4372}, {4436, 4436}}},
    {true, {kCross, kBlackwork, kNeedlepoint, kHardanger, kFont}, true,
     {{4137, 4137}, {4395, 4398}, {4400, 4402}, {4406, 4408}, {4411, 4412}, {4414, 4414}, {4416, 4417},
      {4439, 4439}, {4444, 4444}}},
    {false, {kTorchon, kLace, kPageLayout, kOrganiser}, false,
     {{4056, 4056}, {4079, 4087}, {4304, 4306}, {4346, 4346}, {4373, 4373}, {4430, 4431}}},
    {false, {kLongStitch}, true, {{4023, 4029}, {4114, 4114}, {4117, 4121}, {4142, 4142}, {4242, 4242}}},
    {true, {kKnit, kCrochet, kGarment}, false, {{4031, 4032}, {4034, 4034}, {4186, 4191}, {4220, 4224}, {4232, 4232}}},
    {false, {kPunched, kTorchon, kLace}, true, {{4102, 4107}, {4115, 4115}, {4127, 4132}, {4495, 4495}}},
    {false, {kCrochet, kTorchon, kLace}, true, {{4245, 4250}, {4253, 4253}, {4256, 4256}, {4810, 4814}}},
    {true, {kLongStitch}, false, {{4510, 4512}, {4540, 4542}, {4708, 4710}, {4720, 4720}}},
    {false, {}, false, {{4002, 4004}, {4800, 4804}, {5920, 5920}}},
    {false, {kBead}, true, {{4066, 4069}, {4111, 4111}, {4226, 4227}, {4234, 4234}}},
    {false, {kPageLayout, kOrganiser}, true, {{4258, 4258}, {4377, 4377}, {4432, 4432}, {4459, 4460}, {4522, 4524}}},
    {true, {kPageLayout}, false, {{4310, 4312}, {4316, 4317}, {57856, 57857}, {57872, 57872}}},
    {false, {kPageLayout, kOrganiser}, false, {{4174, 4178}, {4374, 4374}, {4437, 4437}}},
    {false, {kTorchon, kLace, kBead}, true, {{4263, 4263}, {4270, 4271}, {4339, 4342}}},
    {true, {kBlackwork}, false, {{4502, 4505}, {4515, 4515}, {4544, 4545}}},
    {true, {kPageLayout, kOrganiser}, false, {{4314, 4315}, {4318, 4319}, {4500, 4500}, {4913, 4913}}},
    {false, {kKnit, kCrochet, kTorchon, kLace, kLongStitch, kBead, kGarment}, true, {{4018, 4019}, {4147, 4149}}},
    {false, {kTorchon, kLace, kPageLayout, kOrganiser}, true,
     {{4033, 4033}, {4139, 4139}, {4333, 4333}, {4384, 4384}, {4434, 4434}}},
    {false, {kTorchon, kLace, kPageLayout, kOrganiser, kLongStitch}, true, {{4098, 4098}, {4238, 4240}, {4244, 4244}}},
    {true, {kCross, kBlackwork, kNeedlepoint, kHardanger, kFont, kLongStitch}, true,
     {{4182, 4182}, {4332, 4332}, {4392, 4394}}},
    {true, {kLace}, false, {{4331, 4331}, {4335, 4335}, {4350, 4350}, {4353, 4353}, {4362, 4362}}},
    {true, {kKnit, kCrochet, kHardanger, kGarment}, false, {{4194, 4197}}},
    {false, {kPunched, kPageLayout, kOrganiser}, true, {{4089, 4090}, {4501, 4501}}},
    {true, {kPunched}, false, {{4146, 4146}, {4225, 4225}, {4231, 4231}}},
    {true, {kCross, kBlackwork, kNeedlepoint, kHardanger, kPunched, kFont, kLongStitch}, true,
     {{4181, 4181}, {4390, 4391}}},
    {true, {kKnit}, false, {{4229, 4229}, {4758, 4758}}},
    {true, {kBlackwork, kPunched}, false, {{4201, 4201}, {4262, 4262}, {4711, 4711}}},
    {true, {kKnit, kGarment}, false, {{4219, 4219}, {4736, 4736}}},
    {false, {kFont, kPageLayout, kOrganiser}, false, {{4273, 4274}}},
    {false, {kKnit, kCrochet, kTorchon, kLace, kGarment}, false, {{4308, 4309}}},
    {true, {512, 1024, 0x10000, 0x80000, kGarment}, false, {{4424, 4425}}},
    {false, {kTorchon, kLace, kPageLayout, kOrganiser, kLongStitch}, false, {{4445, 4445}, {4484, 4484}}},
    {false, {kPunched, kTorchon, kLace, kPageLayout, kOrganiser}, true, {{4030, 4030}}},
    {false, {kKnit, kCrochet, kPunched, kTorchon, kLace, kPageLayout, kOrganiser, kGarment}, true, {{4064, 4064}}},
    {false, {kCrochet, kTorchon, kLace, kPageLayout, kOrganiser}, true, {{4088, 4088}}},
    {false, {kBlackwork, kPunched, kTorchon, kLace, kPageLayout, kOrganiser}, true, {{4091, 4091}}},
    {false, {kKnit, kCrochet, kPunched, kTorchon, kLace, kPageLayout, kOrganiser, kBead, kGarment}, true,
     {{4108, 4108}}},
    {false, {kPunched, kTorchon, kLace, kPageLayout, kOrganiser, kLongStitch}, false, {{4133, 4133}}},
    {true, {kCross, kBlackwork, kFont}, true, {{4134, 4134}}},
    {true, {kCross, kKnit, kNeedlepoint, kCrochet, kFont}, true, {{4135, 4135}}},
    {false, {kBlackwork, kCrochet, kPunched, kTorchon, kLace, kPageLayout, kOrganiser, kLongStitch}, true,
     {{4136, 4136}}},
    {true, {kCross, kBlackwork}, true, {{4140, 4140}}},
    {false, {kKnit, kCrochet, kTorchon, kLace, kGarment}, true, {{4168, 4168}}},
    {true, {kKnit, kCrochet, 1024, 0x80000, kGarment}, false, {{4193, 4193}}},
    {true, {kCross}, true, {{4228, 4228}}},
    {true, {kCross, kBlackwork, kNeedlepoint, kHardanger, kPunched, kFont, kBead}, false, {{4230, 4230}}},
    {true, {kCrochet}, false, {{4233, 4233}}},
    {false, {kTorchon, kLace, kPageLayout, kOrganiser, kLongStitch, kBead}, true, {{4243, 4243}}},
    {false, {kPunched, kTorchon, kLace, kLongStitch, kBead}, true, {{4267, 4267}}},
    {true, {kOrganiser}, false, {{4323, 4323}}},
    {false, {kTorchon}, true, {{4324, 4324}}},
    {false, {kKnit, kCrochet, kTorchon, kLace, kPageLayout, kOrganiser, kBead, kGarment}, false, {{4348, 4348}}},
    {false, {kPageLayout, kOrganiser, kLongStitch, kBead}, true, {{4376, 4376}}},
    {false, {kKnit, kCrochet, kTorchon, kLace, kBead, kGarment}, true, {{4389, 4389}}},
    {false, {kTorchon, kLace}, false, {{4433, 4433}}},
    {false, {kPunched, kTorchon, kLace, kPageLayout, kOrganiser, kBead}, true, {{4440, 4440}}},
    {false, {kKnit, kLongStitch, kBead}, true, {{4461, 4461}}},
    {false, {kKnit, kCrochet, kLongStitch, kBead, kGarment}, true, {{4476, 4476}}},
};

int GetPageCount(const CTavelDoc* document)
{
    return document->GetPageLayout().GetPageCount();
}

bool Names(const Rule& rule, int id)
{
    for (const IdRange& range : rule.ids) {
        if (id >= range.first && id <= range.last)
            return true;
    }
    return false;
}

bool TypeIn(std::initializer_list<int> types, int type)
{
    for (int t : types) {
        if (t == type)
            return true;
    }
    return false;
}

// The first row that names the command decides, so a number entered in two rows obeys the upper
// one. For example 4146 stands in the row {true, {kPunched}, false}: type 256 is allowed, type 1
// is refused, and so is the case of no design. 4100 stands in no row and falls through to true.
bool TableAllows(int id, const CTavelDoc* document, int type)
{
    for (const Rule& rule : kRules) {
        if (!Names(rule, id))
            continue;
        if (!document)
            return rule.withoutDesign;
        return rule.only ? TypeIn(rule.types, type) : !TypeIn(rule.types, type);
    }
    return true;
}

// A question that has not been supplied counts as no, so the commands that depend on it stay
// unavailable.
BOOL Ask(BOOL (*question)())
{
    return question ? question() : FALSE;
}

// The recent-list entries stand for the command of their list.
int RecentListCommand(int id)
{
    // Each block is five entries long: 4802 becomes 4003 and 4841 becomes 4096. Any other number
    // comes back unchanged.
    if (id >= 4800 && id <= 4804)
        return 4003;
    if (id >= 4810 && id <= 4814)
        return 4248;
    if (id >= 4820 && id <= 4824)
        return 4254;
    if (id >= 4830 && id <= 4834)
        return 4058;
    if (id >= 4860 && id <= 4864)
        return 4355;
    if (id >= 4840 && id <= 4844)
        return 4096;
    return id;
}

// Gets the command number as it was given, before recent-list entries are translated. It can only
// refuse: true merely hands the command on to the later steps.
bool FurtherConditionsAllow(int id, CTavelDoc* document, int type)
{
    switch (id) {
    case 4100:
    case 4101:
        return Ask(g_services.canUseImagingControl);
    case 4344:
    case 4345:
        return Ask(g_services.isCalculatorInstalled);
    case 4780:
        return Ask(g_services.canLoadPdfLibrary);
    case 4308:
    case 4309:
        return document && document->HasFabricCharts();
    // With no design open these pass here, and their table row, which needs a design, refuses them
    // afterwards.
    case 4002:
    case 4003:
    case 4004:
        return !(document && document->m_bEmbedded);
    case 57610:
    case 57611:
        return document && document->m_bEmbedded;
    case 4314:
    case 4315:
    case 4318:
    case 4319:
        // The page count matters to an organiser alone: with one page it is refused and with two
        // it passes, while a page layout passes with any number.
        return type != kOrganiser || (document && GetPageCount(document) >= 2);
    case 4774:
        return GetUseOldShowHideColour() && !(document && document->IsLace());
    default:
        break;
    }
    // The entries arrive here under their own numbers, so the embedded test made for 4002 to 4004
    // has to be repeated for them.
    if (id >= 4800 && id <= 4804)
        return !(document && document->m_bEmbedded);
    // Without this test the numbers of this block that no table row names would be available with
    // no design open.
    if (id >= 5000 && id <= 6999)
        return document != nullptr;
    return true;
}

} // namespace

// The whole struct is replaced, so a question left null here also clears one that was set earlier.
void SetCommandAvailabilityServices(const CommandAvailabilityServices& services)
{
    g_services = services;
}

BOOL IsCommandAvailable(int commandId)
{
    CTavelDoc* document = GetActiveDocument();
    // kCross only fills the gap when no design is open. TableAllows looks at the document before
    // the type, so the rules for kCross do not take effect through it.
    const int type = document ? document->GetDesignType() : kCross;
    const int tested = RecentListCommand(commandId);
    if (!FurtherConditionsAllow(commandId, document, type))
        return FALSE;

    // The lace product's own rules come before the table.
    const bool laceProduct = GetProductIdentity() == kProductLace;
    if (laceProduct) {
        // The table's first row refuses these four in every type, so the lace product must answer
        // before it. Entry 4862 is tested as 4355: in the lace product it is available once a
        // design is open, in any other product the table refuses it.
        if (tested == 4355 || tested == 4358 || tested == 4359 || tested == 4363) {
            if (!document)
                return FALSE;
            return tested != 4363 || Ask(g_services.canUseImagingControl);
        }
        // The table refuses these for kBead alone; the lace product refuses them for both lace
        // types too. With no design open they go on to the table, which allows them.
        if ((tested >= 4066 && tested <= 4069) || tested == 4226 || tested == 4227) {
            if (document && (type == kLace || type == kTorchon || type == kBead))
                return FALSE;
        }
    }
    // These answers must come before the table, whose first row names 4530 and 4774 and would
    // refuse them everywhere. 4774 gets here only if FurtherConditionsAllow has accepted its
    // setting and found no lace design.
    switch (tested) {
    // 4529 and 4530 exclude each other: the lace product has the second, any other product the
    // first.
    case 4529:
        return laceProduct ? FALSE : TRUE;
    case 4530:
        return laceProduct ? TRUE : FALSE;
    case 4531:
    case 4757:
    case 4773:
        return FALSE;
    case 4772:
        return TRUE;
    case 4774:
        // Governed by its setting alone.
        return TRUE;
    default:
        break;
    }
    return TableAllows(tested, document, type) ? TRUE : FALSE;
}
