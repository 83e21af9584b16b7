/*
 * Records the text of message boxes during tests and sets the compression level. A hook stores
 * each text in a shared list, which TakeShownErrors hands over and empties.
 */
#include "stream_test_support.h"

#include "foundation/settings_file.h"
#include "platform/windows/message_box.h"
#include "platform/base/modal_hook.h"

namespace {

std::vector<std::string>& ShownErrors()
{
    static std::vector<std::string> shown;
    return shown;
}

// Kept for the whole test process: each test runs in a process of its own.
void StartRecordingMessageBoxes()
{
    static ScopedModalHook hook([](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::MessageBox)
            return std::nullopt;
        ShownErrors().push_back(request.text);
        return IDOK;
    });
}

} // namespace

std::vector<std::string> TakeShownErrors()
{
    // Boxes shown before the first call are not recorded, so call once before the action under
    // test.
    StartRecordingMessageBoxes();
    std::vector<std::string> shown;
    shown.swap(ShownErrors());
    return shown;
}

void SetCompressionLevelForTest(int level)
{
    WriteSettingInt("Program Settings", "CompressionLevel", level);
}
