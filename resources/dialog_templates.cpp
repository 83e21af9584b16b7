/*
 * Fans a single start-up call out to the registration function of every subsystem whose header is
 * included here. The path runs one level deep: RegisterProgramDialogTemplates calls, say,
 * RegisterDisplayDialogTemplates, which builds its templates and hands them one by one to
 * RegisterDialogTemplate. No template is built or kept in this code, and nothing is passed between
 * the calls. Since all subsystems register into the same place by id, a new dialog's id has to
 * differ from those of the other subsystems too, not just from its neighbours.
 */
#include "resources/dialog_templates.h"

#include "platform/windows/dialog_template.h"
#include "resources/database_dialogs.h"
#include "resources/file_care_dialogs.h"
#include "resources/about_dialogs.h"
#include "resources/annotation_dialogs.h"
#include "resources/backstitch_dialogs.h"
#include "resources/chart_dialogs.h"
#include "resources/design_edit_dialogs.h"
#include "resources/document_dialogs.h"
#include "resources/embroidery_dialogs.h"
#include "resources/fill_dialogs.h"
#include "resources/foundation_dialogs.h"
#include "resources/image_dialogs.h"
#include "resources/import_wizard_dialogs.h"
#include "resources/knitting_dialogs.h"
#include "resources/knitting_setting_dialogs.h"
#include "resources/lace_dialogs.h"
#include "resources/library_dialogs.h"
#include "resources/options_dialogs.h"
#include "resources/page_layout_dialogs.h"
#include "resources/palette_dialogs.h"
#include "resources/print_dialogs.h"
#include "resources/print_settings_dialogs.h"
#include "resources/display_dialogs.h"
#include "resources/ruler_dialogs.h"
#include "resources/shell_dialogs.h"
#include "resources/stitch_dialogs.h"
#include "resources/symbol_dialogs.h"
#include "resources/text_dialogs.h"
#include "resources/stitch_text_dialogs.h"
#include "resources/thread_usage_dialogs.h"
#include "resources/thread_organiser_dialogs.h"
#include "resources/tool_dialogs.h"
#include "resources/view_designs_dialogs.h"

// None of these calls returns a value, so a failed registration can't be noticed here. A new
// subsystem needs both its include above and a call in this list: with the include alone the
// program still builds, but its templates are not registered.
void RegisterProgramDialogTemplates()
{
    // Each subsystem's templates are added to this list as their dialogs
    // are built.
    RegisterFoundationDialogTemplates();
    RegisterAnnotationDialogTemplates();
    RegisterPaletteDialogTemplates();
    RegisterChartDialogTemplates();
    RegisterToolDialogTemplates();
    RegisterDesignEditDialogTemplates();
    RegisterShellDialogTemplates();
    RegisterRulerDialogTemplates();
    RegisterDisplayDialogTemplates();
    RegisterDocumentDialogTemplates();
    RegisterAboutDialogTemplates();
    RegisterOptionsDialogTemplates();
    RegisterViewDesignsDialogTemplates();
    RegisterStitchDialogTemplates();
    RegisterLaceDialogTemplates();
    RegisterImageDialogTemplates();
    RegisterBackstitchDialogTemplates();
    RegisterImportWizardDialogTemplates();
    RegisterSymbolDialogTemplates();
    RegisterPrintDialogTemplates();
    RegisterKnittingDialogTemplates();
    RegisterKnittingSettingDialogTemplates();
    RegisterPrintSettingsDialogTemplates();
    RegisterDatabaseDialogTemplates();
    RegisterFileCareDialogTemplates();
    RegisterEmbroideryDialogTemplates();
    RegisterThreadUsageDialogTemplates();
    RegisterThreadOrganiserDialogTemplates();
    RegisterTextDialogTemplates();
    RegisterStitchTextDialogTemplates();
    RegisterFillDialogTemplates();
    RegisterLibraryDialogTemplates();
    RegisterPageLayoutDialogTemplates();
}
